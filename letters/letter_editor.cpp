#include "letters/letter_editor.h"

#include "data/dialog_service.h"
#include "letters/letter_table.h"
#include "letters/merge_fields.h"
#include "ui/help_window.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextEdit>
#include <QVBoxLayout>

namespace qorvel::letters {

TLetterDesign::TLetterDesign(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TLetterDesign"));
    setWindowTitle(QStringLiteral("Letter Designer"));
    setSizeGripEnabled(true);
    resize(720, 560);
    // A letter's page until one is loaded: Letter with one-inch margins.
    document_.setPageSettings(rtf::PageSettings{12240, 15840, 1440, 1440, 1440, 1440});

    description_ = new QLineEdit(this);
    description_->setObjectName(QStringLiteral("Description"));
    description_->setMaxLength(LetterTable::kDescriptionWidth);
    description_->setWhatsThis(QStringLiteral("The name the letter is listed under in Print Letters."));

    fields_ = new QComboBox(this);
    fields_->setObjectName(QStringLiteral("InsertField"));
    fields_->addItems(mergeFieldNames());
    fields_->setCurrentIndex(0);
    fields_->setWhatsThis(QStringLiteral("Choose a merge field to put it in at the insertion point, in brackets. "
                                         "When the letter prints, each field is replaced by the value of the record."));
    auto* insert = new QPushButton(QStringLiteral("&Insert"), this);
    insert->setObjectName(QStringLiteral("InsertButton"));
    insert->setAutoDefault(false);
    insert->setWhatsThis(QStringLiteral("Puts the field chosen beside it in at the insertion point."));
    connect(fields_, &QComboBox::activated, this, [this](int i) { insertField(fields_->itemText(i)); });
    connect(insert, &QPushButton::clicked, this, [this] { insertField(fields_->currentText()); });

    editor_ = new QTextEdit(this);
    editor_->setObjectName(QStringLiteral("Document"));
    editor_->setDocument(&document_.text());
    editor_->setAcceptRichText(true);
    editor_->setWhatsThis(QStringLiteral("The letter. Type its text here; Ctrl+B, Ctrl+I and Ctrl+U set bold, "
                                         "italic and underline of the selection."));
    const std::pair<QKeySequence::StandardKey, void (*)(QTextCharFormat&, const QTextCharFormat&)> styles[] = {
        {QKeySequence::Bold,
         [](QTextCharFormat& f, const QTextCharFormat& now) {
             f.setFontWeight(now.fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
         }},
        {QKeySequence::Italic, [](QTextCharFormat& f, const QTextCharFormat& now) { f.setFontItalic(!now.fontItalic()); }},
        {QKeySequence::Underline,
         [](QTextCharFormat& f, const QTextCharFormat& now) { f.setFontUnderline(!now.fontUnderline()); }},
    };
    for (const auto& [key, toggle] : styles) {
        auto* shortcut = new QShortcut(QKeySequence(key), editor_);
        shortcut->setContext(Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, change = toggle] {
            QTextCharFormat f;
            change(f, editor_->currentCharFormat());
            editor_->mergeCurrentCharFormat(f);
        });
    }

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Description"), description_);
    auto* fieldRow = new QHBoxLayout;
    fieldRow->addWidget(fields_, 1);
    fieldRow->addWidget(insert);
    auto* fieldLabel = new QLabel(QStringLiteral("Insert &field"), this);
    fieldLabel->setBuddy(fields_);
    form->addRow(fieldLabel, fieldRow);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("Ok"));
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("Cancel"));
    QPushButton* help = buttons->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("Help"));
    for (QAbstractButton* b : buttons->buttons())
        static_cast<QPushButton*>(b)->setAutoDefault(false);
    buttons->buttons().first()->setWhatsThis(QStringLiteral("Keeps the letter in the library."));
    buttons->buttons().at(1)->setWhatsThis(QStringLiteral("Closes the designer without keeping the changes."));
    help->setWhatsThis(QStringLiteral("Opens the help topic of the letter designer."));
    connect(buttons, &QDialogButtonBox::accepted, this, &TLetterDesign::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { showHelpTopic(kHelpTopic, this); });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(makeMouseHelpButton(this));
    bottom->addStretch();
    bottom->addWidget(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(editor_, 1);
    layout->addLayout(bottom);
}

QString TLetterDesign::description() const { return description_->text().trimmed(); }

void TLetterDesign::setDescription(const QString& text) { description_->setText(text); }

void TLetterDesign::setNewLetter(bool newLetter) {
    if (!newLetter)
        return;
    // A new letter starts in the letters' usual face rather than the document's default.
    QTextCharFormat typing;
    typing.setFontFamilies({QStringLiteral("Arial")});
    typing.setFontPointSize(10);
    editor_->setCurrentCharFormat(typing);
}

void TLetterDesign::insertField(const QString& name) {
    editor_->insertPlainText(mergeToken(name));
    editor_->setFocus();
}

void TLetterDesign::accept() {
    if (description().isEmpty()) {
        dialogs().information(QStringLiteral("Please give the letter a description."));
        description_->setFocus();
        return;
    }
    QDialog::accept();
}

}  // namespace qorvel::letters
