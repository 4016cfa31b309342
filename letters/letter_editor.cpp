#include "letters/letter_editor.h"

#include "data/dialog_service.h"
#include "data/settings_file.h"
#include "ui/command_button.h"
#include "letters/find_replace_dlg.h"
#include "letters/letter_format_bar.h"
#include "letters/letter_ruler.h"
#include "letters/letter_table.h"
#include "letters/letter_text_edit.h"
#include "letters/merge_fields.h"
#include "letters/page_prop_dlg.h"
#include "letters/paragraph_change.h"
#include "letters/paragraph_prop_dlg.h"
#include "letters/spell_check_dlg.h"
#include "spell/dictionary_files.h"
#include "spell/hunspell_checker.h"
#include "ui/help_window.h"
#include "ui/placement_keeper.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace qorvel::letters {

namespace {

const QString kRtfFilter = QStringLiteral("RTF Files (*.rtf);;All Files (*)");

}  // namespace

TLetterDesign::TLetterDesign(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TLetterDesign"));
    setWindowTitle(QStringLiteral("Letter Designer"));
    setSizeGripEnabled(true);
    resize(860, 640);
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
    auto* insert = commandButton(this, "InsertButton", QStringLiteral("&Insert"),
                                QStringLiteral("Puts the field chosen beside it in at the insertion point."));
    connect(fields_, &QComboBox::activated, this, [this](int i) { insertField(fields_->itemText(i)); });
    connect(insert, &QPushButton::clicked, this, [this] { insertField(fields_->currentText()); });

    editor_ = new LetterTextEdit(this);
    editor_->setObjectName(QStringLiteral("Document"));
    editor_->setDocument(&document_.text());
    editor_->setAcceptRichText(true);
    editor_->setWhatsThis(QStringLiteral(
        "The letter. Type its text here and format it with the tool bar, the ruler and the Settings menu. "
        "Merge fields in square brackets are replaced by each record's values when the letter prints."));
    formatBar_ = new TFormatBar(editor_, this);
    ruler_ = new TRuler(editor_, this);
    connect(&document_, &rtf::RichDocument::pageSettingsChanged, this, &TLetterDesign::pageChanged);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Description"), description_);
    auto* fieldRow = new QHBoxLayout;
    fieldRow->addWidget(fields_, 1);
    fieldRow->addWidget(insert);
    auto* fieldLabel = new QLabel(QStringLiteral("Insert &field"), this);
    fieldLabel->setBuddy(fields_);
    form->addRow(fieldLabel, fieldRow);

    previewButton_ = commandButton(this, "Preview", QStringLiteral("&Preview"),
                                  QStringLiteral("Shows the letter as it stands, merged with the current record, "
                                                 "page by page as it prints."));
    previewButton_->setEnabled(false);
    auto* ok = commandButton(this, "Ok", QStringLiteral("Ok"), QStringLiteral("Keeps the letter in the library."));
    auto* cancel = commandButton(this, "Cancel", QStringLiteral("Cancel"),
                                QStringLiteral("Closes the designer without keeping the changes."));
    auto* help = commandButton(this, "Help", QStringLiteral("Help"),
                              QStringLiteral("Opens the help topic of the letter designer."));
    connect(previewButton_, &QPushButton::clicked, this, &TLetterDesign::PreviewClick);
    connect(ok, &QPushButton::clicked, this, &TLetterDesign::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { showHelpTopic(kHelpTopic, this); });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(makeMouseHelpButton(this));
    bottom->addStretch();
    for (QPushButton* b : {previewButton_, ok, cancel, help})
        bottom->addWidget(b);

    menus_ = new QMenuBar(this);
    menus_->setObjectName(QStringLiteral("Menus"));
    buildMenus();

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menus_);
    layout->addLayout(form);
    layout->addWidget(formatBar_);
    layout->addSpacing(2);
    auto* page = new QVBoxLayout;
    page->setSpacing(0);
    page->addWidget(ruler_);
    page->addWidget(editor_, 1);
    layout->addLayout(page, 1);
    layout->addLayout(bottom);

    defaultFont_ = LetterDefaultFont::load(settingsFile());
    command("DefaultFont")->setText(defaultFont_.caption());
    command("SpellCheck")->setEnabled(spellCheckAvailable());
    new PlacementKeeper(this);
}

TLetterDesign::~TLetterDesign() {
    // The text box shows the document member, which goes before the widgets do.
    hide();
    delete ruler_;
    delete formatBar_;
    delete editor_;
}

void TLetterDesign::buildMenus() {
    struct Item {
        const char* name;
        QString caption, whatsThis;
        void (TLetterDesign::*slot)();
    };
    auto add = [this](QWidget* where, const Item& item) {
        auto* a = new QAction(item.caption, this);
        a->setObjectName(QLatin1String(item.name));
        a->setWhatsThis(item.whatsThis);
        connect(a, &QAction::triggered, this, item.slot);
        where->addAction(a);
        return a;
    };
    QMenu* file = menus_->addMenu(QStringLiteral("&File"));
    add(file, {"SaveAsRtf", QStringLiteral("&Save as RTF"),
               QStringLiteral("Writes the letter to an RTF file that word processors open."), &TLetterDesign::SaveAsRtfClick});
    add(file, {"LoadRtf", QStringLiteral("&Load RTF"),
               QStringLiteral("Replaces the letter's text and page with those of an RTF file."), &TLetterDesign::LoadRtfClick});
    add(file, {"InsertRtf", QStringLiteral("&Insert RTF"),
               QStringLiteral("Puts the text of an RTF file in at the insertion point."), &TLetterDesign::InsertRtfClick});
    QMenu* edit = menus_->addMenu(QStringLiteral("&Edit"));
    add(edit, {"Find", QStringLiteral("&Find"), QStringLiteral("Looks for a text in the letter."), &TLetterDesign::FindClick});
    add(edit, {"Replace", QStringLiteral("&Replace"), QStringLiteral("Replaces a text in the letter with another."),
               &TLetterDesign::ReplaceClick});
    edit->actions().at(0)->setShortcut(QKeySequence::Find);
    edit->actions().at(1)->setShortcut(QKeySequence::Replace);
    add(menus_, {"SpellCheck", QStringLiteral("&Spell Check"),
                 QStringLiteral("Checks the spelling of the letter word by word. Offered when the dictionary file "
                                "QORVEL.dct names a dictionary that is installed."),
                 &TLetterDesign::SpellCheckClick});
    add(menus_, {"InsertPageBreak", QStringLiteral("&Insert Page Break"),
                 QStringLiteral("Makes the paragraph at the insertion point begin a new page."),
                 &TLetterDesign::InsertPageBreakClick});
    QMenu* settings = menus_->addMenu(QStringLiteral("&Settings"));
    add(settings, {"ParagraphSettings", QStringLiteral("&Paragraph Settings"),
                   QStringLiteral("Indents and spacing of the selected paragraphs."), &TLetterDesign::ParagraphSettingsClick});
    add(settings, {"PageSettings", QStringLiteral("Pa&ge Settings"),
                   QStringLiteral("The letter's paper size and margins."), &TLetterDesign::PageSettingsClick});
    add(settings, {"WordWrap", QStringLiteral("&Word Wrap is OFF"),
                   QStringLiteral("Off: lines break where they break on paper. On: lines break at the window's edge."),
                   &TLetterDesign::WordWrapClick});
    add(settings, {"DefaultFont", QStringLiteral("&Default Font"),
                   QStringLiteral("The font new letters are typed in."), &TLetterDesign::DefaultFontClick});
}

QAction* TLetterDesign::command(const char* name) const { return findChild<QAction*>(QLatin1String(name)); }

QString TLetterDesign::description() const { return description_->text().trimmed(); }

void TLetterDesign::setDescription(const QString& text) { description_->setText(text); }

void TLetterDesign::setPreview(std::function<void(const QByteArray&)> preview) {
    preview_ = std::move(preview);
    previewButton_->setEnabled(bool(preview_));
}

void TLetterDesign::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!activated_) {
        activated_ = true;
        FormActivate();
    }
}

void TLetterDesign::FormActivate() {
    editor_->setWordWrap(false);
    pageChanged();  // the letter's own page, as it was loaded
    if (newLetter_)
        useDefaultFontForTyping();
    showWordWrap();
    editor_->setFocus();
    document_.text().setModified(false);
    openedDescription_ = description_->text();
}

void TLetterDesign::useDefaultFontForTyping() {
    QTextCharFormat f = editor_->currentCharFormat();
    f.setFontFamilies({defaultFont_.name});
    f.setFontPointSize(defaultFont_.size);
    f.setFontWeight(defaultFont_.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(defaultFont_.italic);
    QTextCursor c = editor_->textCursor();
    // In an empty letter the paragraph's own format is what a click gives back, so
    // it takes the font too.
    if (document_.text().isEmpty())
        c.mergeBlockCharFormat(f);
    editor_->setCurrentCharFormat(f);
}

void TLetterDesign::showWordWrap() {
    command("WordWrap")->setText(editor_->wordWrap() ? QStringLiteral("&Word Wrap is ON")
                                                     : QStringLiteral("&Word Wrap is OFF"));
}

void TLetterDesign::pageChanged() {
    const rtf::PageSettings& p = document_.pageSettings();
    editor_->setPageTextWidth(p.width - p.left - p.right);
    ruler_->refresh();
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

void TLetterDesign::reject() {
    const bool changed = document_.text().isModified() || description_->text() != openedDescription_;
    if (activated_ && changed &&
        !dialogs().question(QStringLiteral("Warning"), QStringLiteral("Drop the changes made to this letter?"), false))
        return;
    QDialog::reject();
}

void TLetterDesign::SaveAsRtfClick() {
    const auto path = dialogs().saveFileName(
        {QStringLiteral("Save as RTF"), kRtfFilter, QStringLiteral("rtf"), QString(), description() + ".rtf"});
    if (!path)
        return;
    QString error;
    if (!document_.saveFile(*path, &error))
        dialogs().error(error);
}

void TLetterDesign::LoadRtfClick() {
    const auto path = dialogs().openFileName({QStringLiteral("Load RTF"), kRtfFilter, QStringLiteral("rtf"), {}, {}});
    if (!path)
        return;
    QString error;
    rtf::ReadReport report;
    if (!document_.loadFile(*path, &error, &report)) {
        dialogs().error(error + QStringLiteral("\nThe letter was left as it was."));
        return;
    }
    if (!report.clean())
        dialogs().information(report.summary());
    editor_->moveCursor(QTextCursor::Start);
}

void TLetterDesign::InsertRtfClick() {
    const auto path = dialogs().openFileName({QStringLiteral("Insert RTF"), kRtfFilter, QStringLiteral("rtf"), {}, {}});
    if (!path)
        return;
    QFile file(*path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        dialogs().error(QStringLiteral("Cannot read %1: %2").arg(*path, file.errorString()));
        return;
    }
    QTextCursor at = editor_->textCursor();
    const rtf::ReadReport report = document_.insertRtf(at, bytes);
    editor_->setTextCursor(at);
    if (!report.clean())
        dialogs().information(report.summary());
}

void TLetterDesign::FindClick() {
    TFindReplaceDlg find(TFindReplaceDlg::Mode::Find, editor_, this);
    dialogs().showWindow(find);
}

void TLetterDesign::ReplaceClick() {
    TFindReplaceDlg replace(TFindReplaceDlg::Mode::Replace, editor_, this);
    dialogs().showWindow(replace);
}

void TLetterDesign::SpellCheckClick() {
    HunspellChecker checker;
    TSpellCheckDialog check(editor_, checker, this);
    if (!check.ready())
        return;  // said so when it opened the dictionaries
    dialogs().showWindow(check);
}

void TLetterDesign::InsertPageBreakClick() {
    if (!dialogs().question(QStringLiteral("PAGE BREAK"), QStringLiteral("Insert a page break?")))
        return;
    QTextCursor at = editor_->textCursor();
    at.clearSelection();
    changeParagraphs(at, [](rtf::ParagraphAttributes& a) { a.pageBreakBefore = true; });
    document_.reformat();
    editor_->viewport()->update();
}

void TLetterDesign::ParagraphSettingsClick() {
    TParagraphPropDlg paragraph(editor_->textCursor(), this);
    dialogs().showWindow(paragraph);
    ruler_->refresh();
}

void TLetterDesign::PageSettingsClick() {
    TWPPageProp page(document_, this);
    if (dialogs().showWindow(page))
        editor_->viewport()->update();
}

void TLetterDesign::WordWrapClick() {
    editor_->setWordWrap(!editor_->wordWrap());
    showWordWrap();
    ruler_->update();
}

void TLetterDesign::DefaultFontClick() {
    if (const std::optional<QFont> chosen = dialogs().chooseFont(defaultFont_.font())) {
        defaultFont_ = LetterDefaultFont::fromFont(*chosen);
        useDefaultFontForTyping();
    }
    command("DefaultFont")->setText(defaultFont_.caption());
    ProfileFile settings = settingsFile();
    if (!defaultFont_.save(settings))
        dialogs().error(QStringLiteral("The default font could not be kept: %1 cannot be written.").arg(settings.path()));
}

void TLetterDesign::PreviewClick() {
    if (preview_)
        preview_(document_.toRtf());
}

}  // namespace qorvel::letters
