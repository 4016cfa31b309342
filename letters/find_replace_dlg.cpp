#include "letters/find_replace_dlg.h"

#include "data/dialog_service.h"
#include "ui/command_button.h"
#include "ui/help_window.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace qorvel::letters {

TFindReplaceDlg::TFindReplaceDlg(Mode mode, QTextEdit* editor, QWidget* parent) : QDialog(parent), editor_(editor) {
    const bool replacing = mode == Mode::Replace;
    setObjectName(QStringLiteral("TFindReplaceDlg"));
    setWindowTitle(replacing ? QStringLiteral("Replace") : QStringLiteral("Find"));

    what_ = new QLineEdit(this);
    what_->setObjectName(QStringLiteral("FindWhat"));
    what_->setWhatsThis(QStringLiteral("The text to look for. It is found within one paragraph."));
    what_->setText(editor->textCursor().selectedText().section(QChar(QChar::ParagraphSeparator), 0, 0));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Fi&nd what:"), what_);
    if (replacing) {
        with_ = new QLineEdit(this);
        with_->setObjectName(QStringLiteral("ReplaceWith"));
        with_->setWhatsThis(QStringLiteral("The text put in place of each match, in the font and style of the "
                                           "text it replaces. Leave it empty to remove the matches."));
        form->addRow(QStringLiteral("Re&place with:"), with_);
    }
    matchCase_ = new QCheckBox(QStringLiteral("Match &case"), this);
    matchCase_->setObjectName(QStringLiteral("MatchCase"));
    matchCase_->setWhatsThis(QStringLiteral("Capital and small letters must be as typed."));
    wholeWord_ = new QCheckBox(QStringLiteral("Find &whole words only"), this);
    wholeWord_->setObjectName(QStringLiteral("WholeWord"));
    wholeWord_->setWhatsThis(QStringLiteral("Skips matches that are part of a longer word."));

    auto* buttons = new QVBoxLayout;
    auto add = [&](const char* name, const QString& caption, const QString& whatsThis, std::function<void()> act) {
        QPushButton* b = commandButton(this, name, caption, whatsThis, std::move(act));
        buttons->addWidget(b);
        return b;
    };
    add("FindNext", QStringLiteral("&Find Next"), QStringLiteral("Selects the next match in the letter."),
        [this] { FindNext(); })
        ->setDefault(true);
    if (replacing) {
        add("Replace", QStringLiteral("&Replace"),
            QStringLiteral("Replaces the selected match and selects the next one."), [this] { Replace(); });
        add("ReplaceAll", QStringLiteral("Replace &All"), QStringLiteral("Replaces every match in the letter."),
            [this] { ReplaceAll(); });
    }
    add("Close", QStringLiteral("Close"), QStringLiteral("Closes this window; the letter keeps what was done."),
        [this] { accept(); });
    add("Help", QStringLiteral("Help"), QStringLiteral("Explains this window."),
        [this] { showHelpTopic(kHelpTopic, this); });
    buttons->addWidget(makeMouseHelpButton(this));
    buttons->addStretch();

    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(matchCase_);
    left->addWidget(wholeWord_);
    left->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    resize(460, sizeHint().height());
}

SearchRequest TFindReplaceDlg::request() const {
    return {what_->text(), matchCase_->isChecked(), wholeWord_->isChecked()};
}

void TFindReplaceDlg::notFound() {
    dialogs().information(QStringLiteral("Cannot find \"%1\".").arg(what_->text()));
}

bool TFindReplaceDlg::FindNext() {
    if (what_->text().isEmpty())
        return false;
    const QTextCursor found = findFrom(*editor_->document(), request(), editor_->textCursor().selectionEnd());
    if (found.isNull()) {
        notFound();
        return false;
    }
    editor_->setTextCursor(found);
    editor_->ensureCursorVisible();
    return true;
}

bool TFindReplaceDlg::Replace() {
    if (what_->text().isEmpty() || !with_)
        return false;
    QTextCursor at = editor_->textCursor();
    const int start = at.selectionStart();
    if (replaceSelection(*editor_->document(), request(), at, with_->text())) {
        // Go on after the text put in, not inside it.
        at.setPosition(start + int(with_->text().size()));
        editor_->setTextCursor(at);
    }
    return FindNext();
}

int TFindReplaceDlg::ReplaceAll() {
    if (what_->text().isEmpty() || !with_)
        return 0;
    const int n = replaceAll(*editor_->document(), request(), with_->text());
    if (n == 0)
        notFound();
    else
        dialogs().information(n == 1 ? QStringLiteral("1 replacement made.")
                                     : QStringLiteral("%1 replacements made.").arg(n));
    return n;
}

}  // namespace qorvel::letters
