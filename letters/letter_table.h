#pragma once

#include "data/dataset.h"
#include "data/status.h"
#include "rtf/rtf_reader.h"

#include <QList>

namespace qorvel::rtf {
class RichDocument;
}

namespace qorvel::letters {

// The letter library: sysdata/LETTER.DBF, one row per letter with its description
// (DESCRIPT) and its RTF text (the RTF memo), listed in description order.
class LetterTable {
public:
    static constexpr int kDescriptionWidth = 50;

    // Opens the table, creating it (and its tag) when missing. The error "Unable to Open
    // or Create LETTER.DBF" when it can be neither opened nor created.
    Status open();
    void close() { table_.close(); }
    bool isOpen() const { return table_.isOpen(); }
    Dataset& dataset() { return table_; }

    struct Entry {
        uint32_t recno = 0;
        QString description;
    };
    // Every letter in description order; the selection stays.
    QList<Entry> letters();
    bool isEmpty() const { return table_.isEmpty(); }
    // The first letter whose description is this one, letter case ignored; 0 when none.
    uint32_t find(const QString& description);

    bool select(uint32_t recno) { return table_.goToRecord(recno); }
    uint32_t selected() const { return table_.isEmpty() ? 0 : table_.recNo(); }
    QString description() const { return table_.text(QStringLiteral("DESCRIPT")); }

    // The selected letter's text into the document (its content and page settings); an
    // empty memo gives an empty document. The report says what could not be read.
    rtf::ReadReport LoadRichText(rtf::RichDocument& document) const;
    // The document's RTF into the row being appended or edited.
    bool SaveRichText(const rtf::RichDocument& document);

    // Each stores the description and the document and posts at once; the new or changed
    // letter is then the selected one. False, with lastError(), when the table refused.
    bool append(const QString& description, const rtf::RichDocument& document);
    bool modify(const QString& description, const rtf::RichDocument& document);
    // Deletes the selected letter; the one before it (else the first) is selected.
    bool remove();
    QString lastError() const { return table_.lastError(); }

private:
    bool store(const QString& description, const rtf::RichDocument& document);

    Dataset table_;
};

}  // namespace qorvel::letters
