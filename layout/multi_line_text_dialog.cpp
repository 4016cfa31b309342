#include "multi_line_text_dialog.h"

#include "layout/dialog_buttons.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace qorvel::layout {

TMultiLineTextEditor::TMultiLineTextEditor(const QStringList& lines, const ElementFont& font, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("MultiLineTextEditor"));
    setWindowTitle(QStringLiteral("Multi-line Text Editor"));
    edit_ = new QPlainTextEdit(this);
    edit_->setFont(font.toQFont(font.size(), nullptr));
    edit_->setPlainText(lines.join(QLatin1Char('\n')).left(kMaxLength));
    edit_->setWhatsThis(QStringLiteral("The lines of the text block, up to 254 characters."));
    edit_->setMinimumSize(360, 180);
    // The text stays within its limit however it is typed or pasted.
    connect(edit_, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = edit_->toPlainText();
        if (text.size() <= kMaxLength)
            return;
        QTextCursor cursor = edit_->textCursor();
        const int at = cursor.position();
        edit_->setPlainText(text.left(kMaxLength));
        cursor = edit_->textCursor();
        cursor.setPosition(std::min(at, int(kMaxLength)));
        edit_->setTextCursor(cursor);
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(edit_);
    layout->addLayout(okCancelHelpRow(this, kHelpTopic));
}

QStringList TMultiLineTextEditor::lines() const {
    const QString text = edit_->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

}  // namespace qorvel::layout
