#pragma once

#include "data/address_list.h"
#include "letters/letter_table.h"
#include "temp_home.h"

#include <QByteArray>
#include <QMap>
#include <QString>

// A record to merge, by stored field name ("LNAME").
using Person = QMap<QString, QString>;

// A fresh program directory holding DATA/add0001.DBF with the people given (open in
// the address `list`, in last-name order, every record not deleted shown) and an empty
// letter library.
class LettersHome {
public:
    LettersHome();
    TempHome home;
    qorvel::AddressList list;
    qorvel::Dataset& addresses = list.dataset();
    QString tablePath;

    void add(const Person& person);
    // Closes and opens the table again (in last-name order, first record), so that its
    // index is read from the file afresh.
    void reopen();
    // The list's filter: last names from the criterion ("B" those beginning with B, ">=B"
    // from B on).
    void filterLastNames(const QString& criterion);
    // Fills the index file with garbage behind the open table's back, as a failing disk
    // would: index pages not read yet then cannot be read.
    void damageIndex() const;
    // Stores a letter through the library; returns its record number.
    uint32_t addLetter(const QString& description, const QByteArray& rtf);
};

// An RTF letter on US Letter paper with one-inch margins, in Arial 10, whose
// paragraphs are the given RTF text.
QByteArray letterRtf(const QByteArray& body);
// Two pages: "Dear [First] [Last]," and a paragraph on the first, "Page two for
// [Full Name]" on the second.
QByteArray twoPageLetter();

// Field reader over a Person.
QString fieldOf(const Person& p, const QString& field);
