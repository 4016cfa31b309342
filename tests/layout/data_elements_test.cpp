// Data elements: the field found by its display label, names or values or
// placeholders as the surface asks, memo text, and the address block's lines.
#include "list_record_source.h"
#include "layout/data_elements.h"
#include "layout/data_panel.h"
#include "data/dataset.h"
#include "layout/dataset_record_source.h"

#include "recording_canvas.h"

#include <gtest/gtest.h>

using namespace qorvel::layout;
using namespace qorvel::print;

namespace {

using Values = std::map<QString, QString>;

QStringList compose(const AddressOptions& o, const Values& v) {
    return composeAddress(o, [&](const QString& f) -> std::optional<QString> {
        const auto it = v.find(f);
        return it == v.end() ? std::nullopt : std::optional<QString>(it->second);
    });
}

const Values kSalem = {{"PREFIX", "Dr."},     {"FNAME", "Ann"},    {"MIDDLE", ""},      {"LNAME", "Lee"},
                       {"TITLE", ""},         {"ORG", "Acme"},     {"STREET", "1 Elm"}, {"STREET2", ""},
                       {"CITY", "Salem"},     {"STATE", "OR"},     {"ZIP", "62701"},    {"COUNTRY", "USA"},
                       {"PHONE", "555-1234"}};

TEST(AddressBlock, EveryZipPlaceGivesItsLines) {
    const struct {
        TZipFormatOptions zip;
        bool country;
        QStringList lines;
    } cases[] = {
        {zoAfterState, true, {"Dr. Ann Lee ", "Acme", "1 Elm", "Salem  OR 62701", "USA"}},
        {zoBeforeCity, true, {"Dr. Ann Lee ", "Acme", "1 Elm", "62701 Salem OR ", "USA"}},
        {zoAfterCountry, true, {"Dr. Ann Lee ", "Acme", "1 Elm", "Salem OR", "USA 62701"}},
        {zoBeforeCountry, true, {"Dr. Ann Lee ", "Acme", "1 Elm", "Salem OR", "62701 USA"}},
        {zoAfterCountry, false, {"Dr. Ann Lee ", "Acme", "1 Elm", "Salem OR", "62701"}},
        {zoAfterState, false, {"Dr. Ann Lee ", "Acme", "1 Elm", "Salem  OR 62701"}},
    };
    for (const auto& c : cases) {
        AddressOptions o;
        o.zipOptions = c.zip;
        o.useCountry = c.country;
        EXPECT_EQ(compose(o, kSalem), c.lines) << c.zip << (c.country ? " with country" : " without");
    }
}

TEST(AddressBlock, PartsSwitchedOffOrEmptyLeaveNoLines) {
    AddressOptions o;
    Values v = kSalem;
    v["MIDDLE"] = "B";
    EXPECT_EQ(compose(o, v).first(), "Dr. Ann B. Lee ");
    for (const char* f : {"PREFIX", "FNAME", "MIDDLE", "LNAME"})
        v[f] = "";
    v["CITY"] = v["STATE"] = v["ZIP"] = "  ";
    EXPECT_EQ(compose(o, v), QStringList({"Acme", "1 Elm", "USA"})) << "no name line, no blank city line";

    o.useCityState = false;
    o.useCompany = false;
    o.usePhone = true;
    o.upperCase = true;
    EXPECT_EQ(compose(o, kSalem), QStringList({"DR. ANN LEE ", "1 ELM", "62701", "USA", "555-1234"}))
        << "without city the ZIP stands alone";
    o.useZip = false;
    o.zipOptions = zoAfterCountry;
    EXPECT_EQ(compose(o, kSalem).size(), 4);
}

TEST(AddressBlock, AMissingFieldEndsTheBlockWithTheLinesSoFar) {
    Values v = kSalem;
    v.erase("CITY");
    EXPECT_EQ(compose(AddressOptions{}, v), QStringList({"Dr. Ann Lee ", "Acme", "1 Elm"}));
}

// A data surface over a record source.
struct DataSurface {
    ListRecordSource records = ListRecordSource::addressFields();
    TGDataPanel panel;
    DataSurface() {
        panel.resize(300, 200);
        panel.Records = &records;
        records.values = {{"LNAME", "Lee"}, {"CITY", "Salem"}, {"STATE", "OR"}, {"ZIP", "62701"}};
    }
};

TEST(DataField, FoundByDisplayLabelShownAsValueNameOrPlaceholder) {
    const struct {
        const char* descript;
        bool values, printing;
        const char* caption;
    } cases[] = {
        {"Last Name", true, false, "Lee"},
        {"Last Name", false, false, "[Last Name]"},
        {"First Name", true, false, "<blank field>"},
        {"First Name", true, true, ""},
        {"LNAME", true, false, "<undefined field>"},
        {"", true, false, "<undefined field>"},
        {"Gone", false, true, "Text"},
    };
    for (const auto& c : cases) {
        DataSurface s;
        auto* e = new TGPDLabel(&s.panel);
        e->SetDataFieldName(QStringLiteral("LNAME"));
        e->SetDataFieldDescript(QString::fromLatin1(c.descript));
        s.panel.SetDisplayDataValues(c.values);
        s.panel.SetPrinting(c.printing);
        s.panel.DataChanged();
        EXPECT_EQ(e->Caption(), c.caption) << c.descript << (c.values ? " values" : " names")
                                           << (c.printing ? " printing" : "");
    }
}

TEST(DataField, PrintingKeepsTheLastTextWhenTheFieldIsGoneAndSavingStoresNoValue) {
    DataSurface s;
    auto* e = new TGPDLabel(&s.panel);
    e->SetDataFieldDescript(QStringLiteral("City"));
    s.panel.DataChanged();
    EXPECT_EQ(e->Caption(), "Salem");
    s.records.list.removeIf([](const RecordSource::Field& f) { return f.name == "CITY"; });
    s.panel.SetPrinting(true);
    s.panel.DataChanged();
    EXPECT_EQ(e->Caption(), "Salem");
    s.panel.PrepareAllForSave();
    EXPECT_EQ(e->Caption(), "");
    s.records.open = false;
    s.panel.SetPrinting(false);
    s.panel.DataChanged();
    EXPECT_EQ(e->Caption(), "") << "a closed source refreshes nothing";
}

TEST(DataField, TrailingBlanksGo) {
    DataSurface s;
    s.records.values["LNAME"] = "Lee   ";
    auto* e = new TGPDLabel(&s.panel);
    e->SetDataFieldDescript(QStringLiteral("Last Name"));
    s.panel.DataChanged();
    EXPECT_EQ(e->Caption(), "Lee");
}

TEST(Memo, ShowsItsLinesOrItsNameAndPrintsNothingWhenEmpty) {
    DataSurface s;
    auto* memo = new TGDMultiLineLabel(&s.panel);
    memo->SetDataFieldName(QStringLiteral("MEMO"));
    memo->SetDataFieldDescript(QStringLiteral("MEMO"));
    s.records.memos["MEMO"] = QStringLiteral("first\r\nsecond");
    s.panel.DataChanged();
    EXPECT_EQ(memo->Items(), QStringList({"first", "second"}));
    s.panel.SetDisplayDataValues(false);
    s.panel.DataChanged();
    EXPECT_EQ(memo->Items(), QStringList({"[MEMO]"}));
    s.panel.SetDisplayDataValues(true);
    s.records.memos.clear();  // empty, or unreadable
    s.panel.DataChanged();
    EXPECT_TRUE(memo->Items().isEmpty());
    EXPECT_EQ(memo->Placeholder(), "<blank memo>");
    RecordingCanvas canvas;
    canvas.OnPrint = [&](TBaseReport& r) { s.panel.PrintElements(r, 0, 0); };
    ASSERT_TRUE(canvas.Execute());
    EXPECT_TRUE(canvas.all<TextRectOp>().empty());
    memo->SetDataFieldDescript(QStringLiteral("Notes"));
    s.panel.DataChanged();
    EXPECT_EQ(memo->Items(), QStringList({"<undefined memo>"}));
}

TEST(AddressElement, ComposesValuesOrShowsItsName) {
    DataSurface s;
    auto* block = new TGDMultiLineAddressLabel(&s.panel);
    s.panel.DataChanged();
    EXPECT_EQ(block->Items(), QStringList({"Lee ", "Salem  OR 62701"}));
    s.panel.SetDisplayDataValues(false);
    s.panel.DataChanged();
    EXPECT_EQ(block->Items(), QStringList({"[Address Label]"}));
    s.panel.PrepareAllForSave();
    EXPECT_TRUE(block->Items().isEmpty());
}

TEST(DatasetSource, AFieldWithoutALabelGoesByItsName) {
    qorvel::Dataset dataset;
    qorvel::DatasetField memo;
    memo.name = QStringLiteral("MEMO");
    memo.type = 'M';
    dataset.addField(memo);
    DatasetRecordSource source(dataset);
    ASSERT_EQ(source.fields().size(), 1);
    EXPECT_EQ(source.fields()[0].displayLabel, "MEMO");
    EXPECT_FALSE(source.text(QStringLiteral("CITY")).has_value());
    EXPECT_FALSE(source.isOpen());
}

}  // namespace
