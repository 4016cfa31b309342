#pragma once

#include "spell/spell_check_walk.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;

namespace qorvel::letters {

// "Spell Check": walks the letter from its start word by word, stopping at each word
// neither dictionary knows, which it selects in the editor. Replace puts the
// "Replace with" text in its place, Skip Word passes it, Add Word adds it to the
// user's word list. When no word is left it says "Spell check complete" and closes.
class TSpellCheckDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = 1084;
    static inline const QString kComplete = QStringLiteral("Spell check complete");

    // Opens the program directory's dictionaries into the checker (creating the user's
    // word list when missing). REQUIRES: editor and checker outlive the dialog.
    TSpellCheckDialog(QTextEdit* editor, SpellChecker& checker, QWidget* parent = nullptr);

    bool ready() const { return ready_; }  // false: the main dictionary did not load (said so)
    QLineEdit* wordBox() const { return word_; }
    QListWidget* suggestionList() const { return suggestions_; }
    QLineEdit* replaceBox() const { return replaceWith_; }
    QPushButton* button(const char* name) const;

    // The commands behind the buttons.
    void ReplaceClick();
    void SkipWordClick();
    void AddWordClick();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void startCheck();
    void showWord();  // the walk's word, or the end of the check

    QTextEdit* editor_;
    SpellChecker& checker_;
    SpellCheckWalk walk_;
    bool ready_ = false, activated_ = false, closed_ = false;
    QString userProblem_;
    QLineEdit* word_;
    QListWidget* suggestions_;
    QLineEdit* replaceWith_;
};

}  // namespace qorvel::letters
