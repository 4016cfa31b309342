#include "letters_fixture.h"

#include "data/address_table.h"
#include "engine/table.h"
#include "rtf/rich_document.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace qorvel;

LettersHome::LettersHome() {
    tablePath = home.file("DATA/add0001.DBF");
    Dataset creation;
    defineAddressFields(creation);
    EXPECT_TRUE(CreateAddressTable(tablePath, creation, NewFieldWidths::defaults()));
    reopen();
}

void LettersHome::reopen() {
    list.close();
    EXPECT_TRUE(list.OpenQVWDBF(tablePath));
    EXPECT_TRUE(list.isOpen());
}

void LettersHome::filterLastNames(const QString& criterion) {
    list.criteria().texts[0] = criterion;
    const Result<int> shown = list.ApplyFilter();
    EXPECT_TRUE(shown && *shown > 0) << criterion.toStdString();
}

void LettersHome::damageIndex() const {
    QFile cdx(tablePath.chopped(4) + ".CDX");
    ASSERT_TRUE(cdx.open(QIODevice::ReadWrite));
    const qint64 size = cdx.size();
    ASSERT_TRUE(cdx.seek(1024));
    cdx.write(QByteArray(int(size - 1024), '\xff'));
}

void LettersHome::add(const Person& person) {
    ASSERT_TRUE(addresses.insert());
    for (auto it = person.begin(); it != person.end(); ++it)
        ASSERT_TRUE(addresses.setText(it.key(), it.value())) << it.key().toStdString();
    ASSERT_TRUE(addresses.setLogical("ISDEL", false));
    ASSERT_TRUE(addresses.post()) << addresses.lastError().toStdString();
    addresses.first();
}

uint32_t LettersHome::addLetter(const QString& description, const QByteArray& rtf) {
    letters::LetterTable table;
    EXPECT_TRUE(table.open());
    rtf::RichDocument doc;
    doc.loadRtf(rtf);
    EXPECT_TRUE(table.append(description, doc)) << table.lastError().toStdString();
    return table.selected();
}

QByteArray letterRtf(const QByteArray& body) {
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\paperw12240\\paperh15840\\margl1440\\margr1440\\margt1440\\margb1440"
           "\\pard\\plain\\f0\\fs20 " +
           body + "}";
}

QByteArray twoPageLetter() {
    return letterRtf("Dear [First] [Last],\\par The first page of the letter.\\par\\page Page two for [Full Name]\\par");
}

QString fieldOf(const Person& p, const QString& field) { return p.value(field); }
