#include "data/filter_criteria.h"
#include "data/upper_text.h"
#include "engine/table.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qorvel;

namespace {

TEST(FilterCriteria, FieldConditionsAsTheBuilderWritesThem) {
    struct Case {
        const char* typed;
        const char* condition;
    } cases[] = {
        {"jon", "UPPER(LNAME)=\"JON\""},
        {"$son", "\"SON\"$UPPER(LNAME)"},
        {"a;b", "((UPPER(LNAME)=\"A\").or.(UPPER(LNAME)=\"B\"))"},
        {">=a+<=m", "((UPPER(LNAME)>=\"A\").and.(UPPER(LNAME)<=\"M\"))"},
        {"j^jo", "((UPPER(LNAME)=\"J\").and..not.(UPPER(LNAME)=\"JO\"))"},
        {">b", "UPPER(LNAME)>\"B\""},
        {"<c", "UPPER(LNAME)<\"C\""},
        {"a;b+c", "((UPPER(LNAME)=\"A\").or.(((UPPER(LNAME)=\"B\").and.(UPPER(LNAME)=\"C\"))))"},
        {"a;", "((UPPER(LNAME)=\"A\").or.(UPPER(LNAME)=\"\"))"},
        {" x ", "UPPER(LNAME)=\" X \""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(buildFieldCondition("LNAME", c.typed), c.condition) << c.typed;
    EXPECT_EQ(buildFieldCondition("LNAME", "$" + QString(120, 'x')).size(), QString("\"\"$UPPER(LNAME)").size() + 99);
}

TEST(FilterCriteria, UpperCaseIsTheTablesOwn) {
    // Only the letters Windows-1252 holds change, one for one.
    struct Case {
        const char* text;
        const char* upper;
    } cases[] = {
        {"weiß", "WEIß"}, {"µ-tech", "µ-TECH"}, {"müller ÿ œ š ž", "MÜLLER Ÿ Œ Š Ž"}, {"ω", "ω"}, {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(upper1252(QString::fromUtf8(c.text)), QString::fromUtf8(c.upper)) << c.text;
}

// Whatever the user types into a box becomes a condition the engine reads, and it
// finds exactly the records whose field begins with (or, after $, contains) it.
TEST(FilterCriteria, AnyTypedTextMakesAWorkingCondition) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("T.DBF").toStdString();
    ASSERT_TRUE(engine::Table::create(path, {{"LNAME", 'C', 30, 0}}).ok());
    auto t = engine::Table::open(path);
    ASSERT_TRUE(t.ok());
    const char* const names[] = {"O\"Brien", "It's", "[Draft]", "a\"b'c]d", "Weiß", "Weiss", "µ-Tech", "Ÿves"};
    for (const char* name : names) {
        (*t)->appendBlank();
        ASSERT_TRUE((*t)->setString(0, name).ok()) << name;
        (*t)->post();
    }
    struct Case {
        const char* typed;
        const char* condition;  // nullptr: not checked, only what it finds
        const char* finds;
    } cases[] = {
        {"o\"b", "UPPER(LNAME)='O\"B'", "O\"Brien"},
        {"it's", "UPPER(LNAME)=\"IT'S\"", "It's"},
        {"$t]", "\"T]\"$UPPER(LNAME)", "[Draft]"},
        {"a\"b'c]", "UPPER(LNAME)=([A\"B'C]+\"]\")", "a\"b'c]d"},
        {"$\"b'c]d", nullptr, "a\"b'c]d"},
        {"weiß", "UPPER(LNAME)=\"WEIß\"", "Weiß"},
        {"µ", "UPPER(LNAME)=\"µ\"", "µ-Tech"},
        {"ÿ", nullptr, "Ÿves"},
    };
    for (const Case& c : cases) {
        const QString condition = buildFieldCondition("LNAME", QString::fromUtf8(c.typed));
        if (c.condition) {
            EXPECT_EQ(condition, QString::fromUtf8(c.condition)) << c.typed;
        }
        ASSERT_TRUE((*t)->setQuery(condition.toStdString()).ok()) << condition.toStdString();
        std::vector<uint32_t> found;
        ASSERT_TRUE((*t)->visibleRecords(found).ok());
        ASSERT_EQ(found.size(), 1u) << c.typed;
        (*t)->goTo(found[0]);
        EXPECT_EQ((*t)->getString(0), c.finds) << c.typed;
    }
}

TEST(FilterCriteria, ExpressionOrderJoinersAndTag) {
    FilterCriteria c;
    c.texts[0] = "jones";   // Last
    c.texts[7] = "boston";  // City
    EXPECT_EQ(BuildQueryString(c, "ID"), "UPPER(LNAME)=\"JONES\" and UPPER(CITY+STATE)=\"BOSTON\"");
    // Comment boxes come before Date and Codes; blank boxes are left out.
    c.clear();
    c.texts[15] = "$C";     // Codes, position 18
    c.texts[14] = "2026";   // Date, 17
    c.texts[16] = "x";      // Comment 1, 15
    c.texts[1] = "   ";
    EXPECT_EQ(BuildQueryString(c, "ID"), "UPPER(USER1)=\"X\" and UPPER(DATE)=\"2026\" and \"C\"$UPPER(CODES)");
    c.clear();
    c.taggedOnly = true;
    EXPECT_EQ(BuildQueryString(c, "VJZBZPK"), "(UPPER(TAG)=\"VJZBZPK\")");
    c.texts[10] = "555";  // Phone 1
    c.texts[11] = "444";  // Phone 2
    EXPECT_EQ(BuildQueryString(c, "T"),
              "UPPER(PHONE)=\"555\" and UPPER(PHONE2)=\"444\" and (UPPER(TAG)=\"T\")");
    EXPECT_FALSE(c.isEmpty());
    c.clear();
    EXPECT_TRUE(c.isEmpty());
    EXPECT_EQ(BuildQueryString(c, "T"), "");
}

TEST(FilterCriteria, FilterFiles) {
    FilterCriteria c;
    c.texts[0] = "smith";
    c.texts[17] = "last";
    const QByteArray text = filterFileText(c);
    EXPECT_EQ(text.count("\r\n"), 18);
    EXPECT_TRUE(text.startsWith("smith\r\n\r\n"));
    auto back = parseFilterFile(text);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->complete);
    EXPECT_EQ(back->texts, c.texts);
    // Fewer lines fill the rest with empty criteria and say so.
    auto shorter = parseFilterFile("jones\nboston\n");
    ASSERT_TRUE(shorter);
    EXPECT_FALSE(shorter->complete);
    EXPECT_EQ(shorter->texts[0], "jones");
    EXPECT_EQ(shorter->texts[17], "");
    // Windows text of the earlier program reads too, with 1252's own characters.
    EXPECT_EQ(parseFilterFile("M\xFCller\r\n")->texts[0], "Müller");
    EXPECT_EQ(parseFilterFile("\x80 \x9C\x8A\r\n")->texts[0], "€ œŠ");
    EXPECT_FALSE(parseFilterFile(QByteArray("\x00\x01binary", 8)));
    EXPECT_FALSE(parseFilterFile(QByteArray(100000, 'x')));
}

}  // namespace
