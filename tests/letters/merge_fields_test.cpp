// The values merged into letters: the composed name, the name-and-address block, each
// of the 22 fields empty and full, and the two dates.
#include "letters/merge_fields.h"
#include "letters_fixture.h"

#include "data/stored_date.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::letters;

namespace {

FieldReader reader(const Person& p) {
    return [p](const QString& field) { return fieldOf(p, field); };
}

const Person kFull = {
    {"PREFIX", "Mr"},       {"FNAME", "John"},          {"MIDDLE", "Q"},        {"LNAME", "Smith"},
    {"TITLE", "Director"},  {"ORG", "Acme Ltd"},        {"STREET", "1 Main St"}, {"STREET2", "Suite 5"},
    {"CITY", "Springfield"}, {"STATE", "IL"},           {"ZIP", "62701"},       {"COUNTRY", "USA"},
    {"PHONE", "555-0100"},  {"FAX", "555-0101"},        {"EMAIL", "js@acme.example"},
};

const QDate kToday(2026, 12, 8);

class MergeFields : public testing::Test {
protected:
    void SetUp() override {
        previousPattern = ShortDatePattern();
        setShortDatePattern("MM/dd/yyyy");
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override {
        setShortDatePattern(previousPattern);
        QLocale::setDefault(QLocale::system());
    }
    QString previousPattern;
};

TEST_F(MergeFields, EveryFieldFullAndEmptyInReplacementOrder) {
    struct Expect {
        const char* name;
        const char* full;
        const char* empty;
    };
    const Expect table[] = {
        {"Full Name", "Mr John Q. Smith ", ""},
        {"First", "John", ""},
        {"Last", "Smith", ""},
        {"Middle", "Q", ""},
        {"Prefix", "Mr", ""},
        {"Title", "Director", ""},
        {"Organization", "Acme Ltd", ""},
        {"Street", "1 Main St", ""},
        {"Street 2", "Suite 5", ""},
        {"City+State+Zip", "Springfield IL 62701", ""},
        {"City", "Springfield", ""},
        {"State", "IL", ""},
        {"Province", "IL", ""},
        {"Zip", "62701", ""},
        {"Postal Code", "62701", ""},
        {"Country", "USA", ""},
        {"Phone", "555-0100", ""},
        {"Fax", "555-0101", ""},
        {"E-Mail", "js@acme.example", ""},
        {"Today's Date", "12/08/2026", "12/08/2026"},
        {"Long Date", "Dec 8, 2026", "Dec 8, 2026"},
        {"Name and Address",
         "Mr John Q. Smith \r\nDirector,  Acme Ltd\r\n1 Main St\r\nSuite 5\r\nSpringfield IL  62701\r\nUSA\r\n", ""},
    };
    const MergeValues full = mergeValues(reader(kFull), kToday);
    const MergeValues empty = mergeValues(reader({}), kToday);
    ASSERT_EQ(full.size(), std::size(table));
    ASSERT_EQ(empty.size(), std::size(table));
    for (size_t i = 0; i < std::size(table); ++i) {
        SCOPED_TRACE(table[i].name);
        EXPECT_EQ(full[i].first, table[i].name);
        EXPECT_EQ(full[i].second, table[i].full);
        EXPECT_EQ(empty[i].second, table[i].empty);
    }
    // The editor offers the same 22 names, the block second.
    QStringList replaced;
    for (const auto& [name, value] : full)
        replaced << name;
    QStringList offered = mergeFieldNames();
    EXPECT_EQ(offered.size(), 22);
    EXPECT_EQ(offered.at(1), "Name and Address");
    offered.move(1, offered.size() - 1);
    EXPECT_EQ(offered, replaced);
}

TEST_F(MergeFields, FullNameTakesEachPresentPartWithOneBlank) {
    const std::pair<Person, const char*> cases[] = {
        {{{"LNAME", "Smith"}}, "Smith "},
        {{{"FNAME", "Ann"}, {"MIDDLE", "B"}}, "Ann B. "},
        {{{"PREFIX", "Dr."}, {"LNAME", "Who"}}, "Dr. Who "},
        {{{"FNAME", "  Ann"}, {"LNAME", "Lee"}}, "Ann Lee "},  // leading blanks go
        {{}, ""},
    };
    for (const auto& [person, expected] : cases)
        EXPECT_EQ(FullName(reader(person)), expected);
}

TEST_F(MergeFields, NameAndAddressLeavesOutMissingLines) {
    const std::pair<Person, const char*> cases[] = {
        {{{"LNAME", "Smith"}}, "Smith \r\n"},
        {{{"LNAME", "Smith"}, {"TITLE", "Dean"}}, "Smith \r\nDean\r\n"},
        {{{"LNAME", "Smith"}, {"ORG", "Acme"}}, "Smith \r\nAcme\r\n"},
        {{{"TITLE", "Dean"}, {"ORG", "Acme"}}, "Dean,  Acme\r\n"},
        {{{"STREET2", "PO Box 4"}, {"COUNTRY", "Canada"}}, "PO Box 4\r\nCanada\r\n"},
        // With no state, two blanks stand between city and ZIP.
        {{{"CITY", "Springfield"}, {"ZIP", "62701"}}, "Springfield  62701\r\n"},
        {{{"STATE", "IL"}}, "IL\r\n"},
        {{{"ZIP", "62701"}}, "62701\r\n"},
        {{}, ""},
    };
    for (const auto& [person, expected] : cases)
        EXPECT_EQ(NameAndAddress(reader(person)), expected) << expected;
}

TEST_F(MergeFields, CityStateZipWithoutStateMatchesTheBlocksCityLine) {
    const Person p = {{"CITY", "Springfield"}, {"ZIP", "62701"}};
    const MergeValues v = mergeValues(reader(p), kToday);
    const auto it = std::find_if(v.begin(), v.end(), [](const auto& e) { return e.first == "City+State+Zip"; });
    ASSERT_NE(it, v.end());
    EXPECT_EQ(it->second, "Springfield  62701");
    EXPECT_EQ(NameAndAddress(reader(p)), it->second + "\r\n");
}

TEST_F(MergeFields, TodaysDateFollowsTheProgramsShortDatePattern) {
    setShortDatePattern("dd.MM.yyyy");
    EXPECT_EQ(todaysDate(kToday), "08.12.2026");
    EXPECT_EQ(longDate(QDate(2027, 1, 31)), "Jan 31, 2027");
}

}  // namespace
