#pragma once

#include "letters/letter_default_font.h"
#include "letters/letter_text_edit.h"
#include "rtf/rich_document.h"

#include <QDialog>
#include <functional>

class QAction;
class QComboBox;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace qorvel::letters {

class TFormatBar;
class TRuler;

// "Letter Designer": a form letter's description and its rich text, with a tool bar,
// a ruler, merge fields, find and replace, RTF files, page breaks, paragraph and page
// settings, word wrap, the default font of new letters, a spell check, and a preview
// of the letter merged with the current record. Ok accepts, Cancel drops the changes;
// the caller stores the letter.
class TLetterDesign : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = 1085;

    explicit TLetterDesign(QWidget* parent = nullptr);
    ~TLetterDesign() override;

    rtf::RichDocument& document() { return document_; }
    QString description() const;
    void setDescription(const QString& text);
    // A new letter is typed in the default font from the start.
    void setNewLetter(bool newLetter) { newLetter_ = newLetter; }
    // What Preview does with the letter's RTF as it stands; Preview is offered once set.
    void setPreview(std::function<void(const QByteArray& rtf)> preview);

    QComboBox* fieldList() const { return fields_; }
    LetterTextEdit* editor() const { return editor_; }
    TFormatBar* formatBar() const { return formatBar_; }
    TRuler* ruler() const { return ruler_; }
    QMenuBar* menus() const { return menus_; }
    // A menu command by object name: "SaveAsRtf", "LoadRtf", "InsertRtf", "Find", "Replace",
    // "SpellCheck", "InsertPageBreak", "ParagraphSettings", "PageSettings", "WordWrap",
    // "DefaultFont".
    QAction* command(const char* name) const;
    const LetterDefaultFont& defaultFont() const { return defaultFont_; }

    // What choosing a field does: "[" + name + "]" at the insertion point, focus to the text.
    void insertField(const QString& name);

    // The commands behind the menus and buttons.
    void SaveAsRtfClick();
    void LoadRtfClick();
    void InsertRtfClick();
    void FindClick();
    void ReplaceClick();
    void SpellCheckClick();
    void InsertPageBreakClick();
    void ParagraphSettingsClick();
    void PageSettingsClick();
    void WordWrapClick();
    void DefaultFontClick();
    void PreviewClick();

    // Cancel, Escape and the window's close box: a letter changed since it opened is
    // dropped only when the user says so.
    void reject() override;

protected:
    void accept() override;
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void FormActivate();
    void useDefaultFontForTyping();
    void showWordWrap();
    void pageChanged();

    rtf::RichDocument document_;
    LetterDefaultFont defaultFont_;
    bool newLetter_ = false, activated_ = false;
    QString openedDescription_;
    std::function<void(const QByteArray&)> preview_;
    QMenuBar* menus_;
    QLineEdit* description_;
    QComboBox* fields_;
    TFormatBar* formatBar_;
    TRuler* ruler_;
    LetterTextEdit* editor_;
    QPushButton* previewButton_;
};

}  // namespace qorvel::letters
