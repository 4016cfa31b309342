#include "letters/spell_check_dlg.h"

#include "data/dialog_service.h"
#include "ui/command_button.h"
#include "spell/dictionary_files.h"
#include "ui/help_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace qorvel::letters {

TSpellCheckDialog::TSpellCheckDialog(QTextEdit* editor, SpellChecker& checker, QWidget* parent)
    : QDialog(parent), editor_(editor), checker_(checker), walk_(*editor->document(), checker) {
    setObjectName(QStringLiteral("TSpellCheckDialog"));
    setWindowTitle(QStringLiteral("Spell Check"));

    const OpenedDictionaries opened = openProgramDictionaries(checker_);
    ready_ = opened.main.ok();
    userProblem_ = ready_ ? opened.user.error : opened.main.error;

    word_ = new QLineEdit(this);
    word_->setObjectName(QStringLiteral("SpellingError"));
    word_->setReadOnly(true);
    word_->setWhatsThis(QStringLiteral("The word of the letter that neither the dictionary nor your own word "
                                       "list knows. It is selected in the letter."));
    suggestions_ = new QListWidget(this);
    suggestions_->setObjectName(QStringLiteral("Replacements"));
    suggestions_->setWhatsThis(QStringLiteral("Words the dictionary proposes instead. Click one to put it into "
                                              "Replace with; double-click it to replace the word at once."));
    replaceWith_ = new QLineEdit(this);
    replaceWith_->setObjectName(QStringLiteral("ReplaceWith"));
    replaceWith_->setWhatsThis(QStringLiteral("What Replace puts in place of the word. You may type it yourself."));
    connect(suggestions_, &QListWidget::currentTextChanged, replaceWith_, [this](const QString& text) {
        if (!text.isEmpty())
            replaceWith_->setText(text);
    });
    connect(suggestions_, &QListWidget::itemDoubleClicked, this, [this] { ReplaceClick(); });

    auto* buttons = new QVBoxLayout;
    auto add = [&](const char* name, const QString& caption, const QString& whatsThis, std::function<void()> act) {
        QPushButton* b = commandButton(this, name, caption, whatsThis, std::move(act));
        buttons->addWidget(b);
        return b;
    };
    add("Replace", QStringLiteral("&Replace"), QStringLiteral("Puts the Replace with text in place of the word "
                                                              "and goes on to the next unknown word."),
        [this] { ReplaceClick(); })
        ->setDefault(true);
    add("SkipWord", QStringLiteral("&Skip Word"), QStringLiteral("Leaves the word as it is and goes on."),
        [this] { SkipWordClick(); });
    add("AddWord", QStringLiteral("&Add Word"),
        QStringLiteral("Adds the word to your own word list (QORVELu.dct), so it is known from now on, and goes on. "
                       "Offered only while the word list can be written."),
        [this] { AddWordClick(); })
        ->setEnabled(ready_ && checker_.canAddWords());
    add("Cancel", QStringLiteral("Cancel"), QStringLiteral("Stops the spell check; the changes made so far stay."),
        [this] { reject(); });
    add("Help", QStringLiteral("Help"), QStringLiteral("Explains this window."),
        [this] { showHelpTopic(kHelpTopic, this); });
    buttons->addWidget(makeMouseHelpButton(this));
    buttons->addStretch();

    auto* grid = new QGridLayout;
    auto label = [&](const QString& text, QWidget* buddy, int row) {
        auto* l = new QLabel(text, this);
        l->setBuddy(buddy);
        grid->addWidget(l, row, 0);
        grid->addWidget(buddy, row + 1, 0);
    };
    label(QStringLiteral("Possible spelling error"), word_, 0);
    label(QStringLiteral("Replace &with"), replaceWith_, 2);
    label(QStringLiteral("Possible re&placements"), suggestions_, 4);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    resize(440, 300);
}

QPushButton* TSpellCheckDialog::button(const char* name) const {
    return findChild<QPushButton*>(QLatin1String(name));
}

void TSpellCheckDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!activated_) {
        activated_ = true;
        QTimer::singleShot(0, this, &TSpellCheckDialog::startCheck);
    }
}

void TSpellCheckDialog::startCheck() {
    if (!ready_) {
        hide();
        dialogs().error(userProblem_);
        reject();
        return;
    }
    if (!userProblem_.isEmpty())
        dialogs().information(userProblem_);
    walk_.start();
    showWord();
}

void TSpellCheckDialog::showWord() {
    if (walk_.atEnd()) {
        hide();
        dialogs().information(kComplete);
        accept();
        return;
    }
    editor_->setTextCursor(walk_.selection());
    editor_->ensureCursorVisible();
    word_->setText(walk_.word());
    suggestions_->blockSignals(true);
    suggestions_->clear();
    suggestions_->addItems(walk_.suggestions());
    suggestions_->blockSignals(false);
    replaceWith_->setText(walk_.replacement());
}

void TSpellCheckDialog::ReplaceClick() {
    if (walk_.atEnd())
        return;
    walk_.change(replaceWith_->text());
    editor_->viewport()->update();
    showWord();
}

void TSpellCheckDialog::SkipWordClick() {
    if (walk_.atEnd())
        return;
    walk_.ignore();
    showWord();
}

void TSpellCheckDialog::AddWordClick() {
    if (walk_.atEnd() || !checker_.canAddWords())
        return;
    const SpellStatus status = walk_.addWord();
    if (!status.ok()) {
        // The word stays known for this check; the list just could not keep it.
        dialogs().error(status.error);
        button("AddWord")->setEnabled(checker_.canAddWords());
    }
    showWord();
}

void TSpellCheckDialog::done(int result) {
    if (!closed_) {
        closed_ = true;
        QTextCursor start(editor_->document());
        editor_->setTextCursor(start);
        checker_.close();
    }
    QDialog::done(result);
}

}  // namespace qorvel::letters
