#pragma once

#include "data/record_scope.h"
#include "letters/letter_table.h"
#include "rtf/rich_document.h"

namespace qorvel {
class AddressList;
}

namespace qorvel::letters {

// What the letters window knows and does, without its widgets: the letter library, the
// record scope ("Only current record" at first) and the number of copies, and the
// library commands. Questions and
// messages go through the dialog service.
class LettersModel {
public:
    static constexpr int kMaxCopies = 999;
    static inline const QString kUntitled = QStringLiteral("{untitled}");

    explicit LettersModel(AddressList& addresses);

    // Opens the letter table (the message is shown on failure).
    bool open();
    LetterTable& table() { return letters_; }
    AddressList& addresses() { return addresses_; }

    // SetLetterButtons: Modify, Clone, Print, Preview, Delete and the list are usable
    // only while there is a letter.
    bool letterButtonsEnabled() const { return letters_.isOpen() && !letters_.isEmpty(); }
    bool filterChoiceEnabled() const;

    RecordScope scope{RecordScope::Choice::CurrentRecord, false};
    int copies() const { return copies_; }
    void setCopies(int n) { copies_ = std::clamp(n, 1, kMaxCopies); }

    // --- Editing (the editor window is the caller's) ------------------------------------
    // What the editor starts from: the selected letter, or for New an empty document
    // (on the editor's page) called "{untitled}". The report says what of the stored
    // letter could not be read.
    struct EditStart {
        QString description;
        bool newLetter = false;
        rtf::ReadReport report;
    };
    EditStart startEdit(bool newLetter, rtf::RichDocument& into);
    // Stores what the editor accepted: a new row or the selected one. Shows the table's
    // message and returns false when it refuses.
    bool finishEdit(const EditStart& start, const QString& description, const rtf::RichDocument& document);

    // Ask first ("CLONE", "DELETE"); true when the library changed.
    bool Clone();
    bool Delete();

private:
    AddressList& addresses_;
    LetterTable letters_;
    rtf::RichDocument cloneDocument_;  // the invisible document Clone works in
    int copies_ = 1;
};

}  // namespace qorvel::letters
