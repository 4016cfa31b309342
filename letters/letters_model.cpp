#include "letters/letters_model.h"

#include "data/address_list.h"
#include "data/dialog_service.h"

namespace qorvel::letters {

namespace {

QString quoted(const QString& verb, const QString& description) {
    return verb + QStringLiteral(" \"") + description + QStringLiteral("\"?");
}

}  // namespace

LettersModel::LettersModel(AddressList& addresses) : addresses_(addresses) {}

bool LettersModel::filterChoiceEnabled() const {
    return RecordScope::offered(RecordScope::Choice::MatchingFilter, addresses_.filterSet());
}

bool LettersModel::open() {
    const Status opened = letters_.open();
    if (!opened)
        dialogs().information(opened.message());
    return opened.ok();
}

LettersModel::EditStart LettersModel::startEdit(bool newLetter, rtf::RichDocument& into) {
    EditStart s;
    s.newLetter = newLetter || letters_.isEmpty();
    if (s.newLetter) {
        into.clear();  // the editor's own page stays
        s.description = kUntitled;
    } else {
        s.description = letters_.description();
        s.report = letters_.LoadRichText(into);
    }
    return s;
}

bool LettersModel::finishEdit(const EditStart& start, const QString& description, const rtf::RichDocument& document) {
    const bool stored =
        start.newLetter ? letters_.append(description, document) : letters_.modify(description, document);
    if (!stored)
        dialogs().information(QStringLiteral("The letter could not be saved:\n") + letters_.lastError());
    return stored;
}

bool LettersModel::Clone() {
    if (letters_.isEmpty())
        return false;
    const QString old = letters_.description();
    if (!dialogs().question(QStringLiteral("CLONE"), quoted(QStringLiteral("Clone"), old)))
        return false;
    letters_.LoadRichText(cloneDocument_);
    if (!letters_.append(QStringLiteral("Clone of ") + old, cloneDocument_)) {
        dialogs().information(QStringLiteral("The letter could not be cloned:\n") + letters_.lastError());
        return false;
    }
    return true;
}

bool LettersModel::Delete() {
    if (letters_.isEmpty())
        return false;
    if (!dialogs().question(QStringLiteral("DELETE"), quoted(QStringLiteral("Delete"), letters_.description())))
        return false;
    if (!letters_.remove()) {
        dialogs().information(QStringLiteral("The letter could not be deleted:\n") + letters_.lastError());
        return false;
    }
    return true;
}

}  // namespace qorvel::letters
