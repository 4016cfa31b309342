// Bulk-mail presort: which records take part, how keys form 5-digit, 3-digit, ADC
// and unknown packages, the presort file, and reading the ZIP codes of a scope.
#include "data/address_list.h"
#include "data/dataset.h"
#include "labels/adc_table.h"
#include "labels/presort.h"
#include "labels/presort_file.h"

#include "label_fixture.h"
#include "temp_home.h"

#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::labels;

namespace {

// A tally of the ZIP fields given, each repeated as often as asked.
QStringList packagesOf(std::initializer_list<std::pair<const char*, int>> zips) {
    ZipTally tally;
    for (const auto& [zip, pieces] : zips)
        for (int i = 0; i < pieces; ++i)
            tally.add(zip);
    return tally.packageLines();
}

QStringList lines(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts)
        out << QString::fromLatin1(t);
    return out;
}

}  // namespace

TEST(Presort, PackagesByThresholdPrefixAndCentre) {
    const struct {
        const char* what;
        std::initializer_list<std::pair<const char*, int>> zips;
        QStringList expected;
    } cases[] = {
        {"ten pieces make a 5-digit package; three left go to their centre",
         {{"12345", 12}, {"12346", 3}},
         lines({"** 5-digit 12345", "12345", "** ADC ALBANY NY 120", "12346"})},
        {"nine pieces are not enough; the prefix adds up to ten",
         {{"12345", 9}, {"12399", 1}},
         lines({"** 3-digit 123", "12345", "12399"})},
        {"the 3-digit pass counts only what the 5-digit pass left",
         {{"12345", 10}, {"12346", 5}, {"12347", 4}},
         lines({"** 5-digit 12345", "12345", "** ADC ALBANY NY 120", "12346", "12347"})},
        {"ZIP+4 counts under its first five characters",
         {{"12345-6789", 6}, {"12345", 4}},
         lines({"** 5-digit 12345", "12345"})},
        {"5-digit packages come first, then 3-digit, then centres in their table's order, unknown last",
         {{"99501", 1}, {"00101", 2}, {"60601", 10}, {"01001", 1}, {"12001", 11}, {"12002", 0}, {"55301", 7},
          {"55302", 3}},
         lines({"** 5-digit 12001", "12001", "** 5-digit 60601", "60601", "** 3-digit 553", "55301", "55302",
                "** ADC ANCHORAGE AK 995", "99501", "** ADC SPRINGFIELD MA 010", "01001", "** Unknown", "00101"})},
        {"centre names are spelled as the table has them",
         {{"58001", 1}, {"89001", 1}, {"00601", 1}},
         lines({"** ADC FARGO ND  580", "58001", "** ADC LAS VEGAS  NV 890", "89001", "** ADC SAN JUAN PR  006",
                "00601"})},
        {"a prefix no centre serves, and a short key, are unknown",
         {{"00199", 2}, {"12", 1}},
         lines({"** Unknown", "00199", "12"})},
        {"nothing to sort gives an empty file", {}, QStringList()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(packagesOf(c.zips), c.expected) << c.what;
}

TEST(Presort, WhichRecordsTakePart) {
    const struct {
        const char* zip;
        bool takesPart;
        const char* key;
    } cases[] = {
        {"12345", true, "12345"},      {"12345-6789", true, "12345"}, {"00000", true, "00000"},
        {"99999-9999", true, "99999"}, {"123", true, "123"},          {"1A2B", true, "1A2B"},
        {"A1B 2C3", false, "A1B 2"},   {"", false, ""},               {"   12", false, "   12"},
        {"-1234", false, "-1234"},     {"9ZZZZ", false, "9ZZZZ"},
    };
    for (const auto& c : cases) {
        const std::string field = std::string(c.zip) + std::string(10 - std::strlen(c.zip), ' ');
        EXPECT_EQ(ZipTally::keyOf(field), c.key) << c.zip;
        ZipTally tally;
        EXPECT_EQ(tally.add(field), c.takesPart) << c.zip;
        EXPECT_EQ(tally.leftOut(), c.takesPart ? 0 : 1) << c.zip;
    }
}

TEST(Presort, TheCentreTableHoldsEveryPrefixOnce) {
    ASSERT_EQ(kAdcTable.size(), 96u);
    EXPECT_STREQ(kAdcTable.front().name, "ALBANY NY 120");
    EXPECT_STREQ(kAdcTable[9].name, "BURMINGHAM AL 350");
    EXPECT_STREQ(kAdcTable.back().name, "WILMINGTON DE 197");
    int served = 0;
    for (int prefix = 0; prefix < 1000; ++prefix)
        served += adcIndexOf(QStringLiteral("%1").arg(prefix, 3, 10, QLatin1Char('0')).toStdString()) >= 0;
    EXPECT_EQ(served, 930);
    EXPECT_EQ(adcIndexOf("050"), 93) << "WHITE RVR JCT VT 050 lists 050 out of order";
    EXPECT_EQ(adcIndexOf("12"), -1);
    EXPECT_EQ(adcIndexOf("1A3"), -1);
}

TEST(Presort, FileHasOneLinePerItemEndedByCrLf) {
    TempHome home;
    const QString path = home.file("PRESORT.PSL");
    const QStringList written = lines({"** 5-digit 12345", "12345", "** Unknown", "00101"});
    ASSERT_TRUE(writePresortFile(path, written).ok());
    EXPECT_EQ(home.read("PRESORT.PSL"), QByteArray("** 5-digit 12345\r\n12345\r\n** Unknown\r\n00101\r\n"));
    auto read = readPresortFile(path);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(*read, written);

    ASSERT_TRUE(writePresortFile(path, {}).ok());
    EXPECT_EQ(home.read("PRESORT.PSL"), QByteArray());
    EXPECT_TRUE(readPresortFile(path)->isEmpty());
    EXPECT_TRUE(readPresortFile(home.file("missing.psl"))->isEmpty());
}

TEST(Presort, ReadsTheZipOfEveryRecordTheConditionShows) {
    TempHome home;
    std::vector<FixturePerson> people;
    for (int i = 0; i < 250; ++i)
        people.push_back({.last = "Row", .zip = i % 5 == 0 ? "A1B 2C3" : "12345", .deleted = i % 50 == 1});
    AddressList list;
    ASSERT_TRUE(openAddressList(list, makeAddressTable(home, QStringLiteral("ADD0001"), people)));
    Dataset& table = list.dataset();
    ASSERT_TRUE(table.setQuery(QStringLiteral("!ISDEL")));

    ZipTally tally;
    QList<uint32_t> reported;
    EXPECT_EQ(readZipTally(table, tally,
                           [&](uint32_t recno) {
                               reported << recno;
                               return true;
                           }),
              TallyRead::Done);
    EXPECT_EQ(tally.records(), 245);
    EXPECT_EQ(tally.leftOut(), 50);
    EXPECT_EQ(tally.packageLines(), lines({"** 5-digit 12345", "12345"}));
    EXPECT_EQ(reported.size(), 2) << "every 100 records";

    ZipTally stopped;
    EXPECT_EQ(readZipTally(table, stopped, [](uint32_t) { return false; }), TallyRead::Stopped);
    EXPECT_EQ(stopped.records(), 100);
}
