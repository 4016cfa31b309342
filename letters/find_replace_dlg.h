#pragma once

#include "letters/text_search.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace qorvel::letters {

// The designer's "Find" and "Replace" windows. Find Next selects the next match after
// the editor's selection in the editor, going round to the document's start; Replace
// puts the new text in place of a selected match and finds the next; Replace All
// replaces every match. Replaced text keeps the font and style of what it replaces.
class TFindReplaceDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = 5023;
    enum class Mode { Find, Replace };

    // REQUIRES: editor outlives the window.
    TFindReplaceDlg(Mode mode, QTextEdit* editor, QWidget* parent = nullptr);

    QLineEdit* findBox() const { return what_; }
    QLineEdit* replaceBox() const { return with_; }
    QCheckBox* matchCase() const { return matchCase_; }
    QCheckBox* wholeWord() const { return wholeWord_; }

    // The commands behind the buttons; false when nothing was found.
    bool FindNext();
    bool Replace();
    int ReplaceAll();

private:
    SearchRequest request() const;
    void notFound();

    QTextEdit* editor_;
    QLineEdit* what_;
    QLineEdit* with_ = nullptr;
    QCheckBox* matchCase_;
    QCheckBox* wholeWord_;
};

}  // namespace qorvel::letters
