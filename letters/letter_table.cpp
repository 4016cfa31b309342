#include "letters/letter_table.h"

#include "data/system_tables.h"
#include "letters/stored_rtf.h"
#include "rtf/rich_document.h"

namespace qorvel::letters {

namespace {
const QString kDescript = QStringLiteral("DESCRIPT");
const QString kRtf = QStringLiteral("RTF");
}  // namespace

Status LetterTable::open() { return OpenLetterTable(table_); }

QList<LetterTable::Entry> LetterTable::letters() {
    QList<Entry> out;
    if (table_.isEmpty())
        return out;
    const uint32_t keep = table_.recNo();
    table_.disableControls();
    for (bool more = table_.first(); more; more = table_.next())
        out.append({table_.recNo(), description()});
    table_.goToRecord(keep);
    table_.enableControls();
    return out;
}

uint32_t LetterTable::find(const QString& description) {
    for (const Entry& e : letters()) {
        if (e.description.compare(description.trimmed(), Qt::CaseInsensitive) == 0)
            return e.recno;
    }
    return 0;
}

rtf::ReadReport LetterTable::LoadRichText(rtf::RichDocument& document) const {
    document.clear();
    return document.loadRtf(rtfFromStoredText(table_.memo(kRtf)));
}

bool LetterTable::SaveRichText(const rtf::RichDocument& document) {
    return table_.setMemo(kRtf, storedRtfText(document.toRtf()));
}

bool LetterTable::store(const QString& description, const rtf::RichDocument& document) {
    if (!table_.setText(kDescript, description) || !SaveRichText(document) || !table_.post()) {
        table_.cancel();  // the error stays readable in lastError()
        return false;
    }
    return true;
}

bool LetterTable::append(const QString& description, const rtf::RichDocument& document) {
    return table_.insert() && store(description, document);
}

bool LetterTable::modify(const QString& description, const rtf::RichDocument& document) {
    return !table_.isEmpty() && table_.edit() && store(description, document);
}

bool LetterTable::remove() {
    if (table_.isEmpty() || !table_.deleteMark())
        return false;
    table_.refresh();
    if (!table_.prior())
        table_.first();
    return true;
}

}  // namespace qorvel::letters
