// The four built-in reports printed into PDF files and read back with pdftotext:
// columns, values, page headers and breaks, codes and memo lines, and the runs'
// scope rules.
#include "data/stored_date.h"
#include "print/printer_device.h"
#include "recording_canvas.h"
#include "report_fixture.h"
#include "reports/built_in_reports.h"
#include "reports/report_run.h"
#include "scripted_dialog_service.h"
#include "temp_home.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::reports;

namespace {

[[maybe_unused]] std::string str(const QStringList& lines) { return lines.join('\n').toStdString(); }

Person person(std::initializer_list<std::pair<const char*, const char*>> fields, bool marked = false) {
    Person p;
    for (const auto& [name, value] : fields)
        p.fields.insert(QLatin1String(name), QString::fromUtf8(value));
    p.marked = marked;
    return p;
}

const std::vector<Person> kPeople = {
    person({{"LNAME", "Smith"}, {"FNAME", "John"}, {"MIDDLE", "Q"}, {"PREFIX", "Mr."}, {"TITLE", "President"},
            {"ORG", "Acme Corp"}, {"STREET", "1 Main St."}, {"CITY", "Boston"}, {"STATE", "MA"}, {"ZIP", "02134"},
            {"COUNTRY", "USA"}, {"PHONE", "555-1234"}, {"FAX", "555-9999"}, {"EMAIL", "john@acme.example"},
            {"DATE", "20240115"}, {"CODES", "A,C"}, {"MEMO", "Met at the fair.\r\nLikes tea."}}),
    person({{"LNAME", "Jones"}, {"FNAME", "Mary"}, {"ORG", "Beta LLC"}, {"STREET", "9 Elm Rd."}, {"CITY", "Boston"},
            {"STATE", "MA"}, {"ZIP", "02140"}, {"PHONE", "555-2222"}, {"MEMO", " "}}),
    person({{"LNAME", "Adams"}, {"FNAME", "Zoe"}, {"CITY", "Chicago"}, {"STATE", "IL"}, {"ZIP", "60601"},
            {"TITLE", "Chair"}}),
    person({{"FNAME", "Nobody"}, {"ORG", "Zeta Inc"}, {"PHONE", "555-0000"}}),
    person({{"LNAME", "Brown"}, {"PREFIX", "deleted"}}),
    person({{"LNAME", "Clark"}, {"FNAME", "Cy"}, {"ISDEL", "T"}}),
    person({{"LNAME", "Davis"}, {"FNAME", "Di"}}, true),
};

class BuiltInReports : public ::testing::Test {
protected:
    void SetUp() override {
        setShortDatePattern(QStringLiteral("MM/dd/yyyy"));
        print::PrinterDevice::discardShared();
        open(kPeople);
    }
    void open(const std::vector<Person>& people) {
        table.reset();
        path = makeAddressTable(home, people, QStringLiteral("add%1").arg(++tables, 4, 10, QLatin1Char('0')));
        table = std::make_unique<OpenAddressTable>(path);
        ASSERT_TRUE(table->ok);
    }
    Dataset& t() { return table->table; }

    // Runs the report over the scope into a PDF; the pages as pdftotext lays them out.
    QStringList print(BuiltInReportOptions options, RecordScope scope = {}, int* leftOut = nullptr) {
        const BuiltInReport& report = builtInReports()[size_t(options.report)];
        ReportRun run(t(), scope, {report.orderTag, report.skipsBelowZero});
        EXPECT_TRUE(run.start().ok());
        if (leftOut)
            *leftOut = run.leftOut();
        BuiltInReportJob job(t(), options);
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        EXPECT_TRUE(printToPdf(job, pdf).ok());
        QString why;
        const QStringList pages = pdfPages(pdf, &why);
        EXPECT_FALSE(pages.isEmpty()) << why.toStdString();
        return pages;
    }
    BuiltInReportOptions options(int report) {
        BuiltInReportOptions o;
        o.report = report;
        o.title = QStringLiteral("Report %1").arg(report + 1);
        return o;
    }
    QString today() const { return QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")); }

    TempHome home;
    ScriptedDialogService dialogs;
    QTemporaryDir dir;
    QString path;
    int tables = 0;
    std::unique_ptr<OpenAddressTable> table;
};

TEST_F(BuiltInReports, EachReportPrintsItsColumnsInItsOrder) {
    const QString date = today();
    struct Case {
        int report;
        int leftOut;
        QStringList lines;
    };
    const Case cases[] = {
        {0, 1,
         {"Report 1 Page 1", date, "Name Address City/St/Zip Phone", "Adams, Zoe Chicago, IL 60601", "Clark, Cy",
          "Jones, Mary 9 Elm Rd. Boston, MA 02140 555-2222", "Smith, John Q. 1 Main St. Boston, MA 02134 555-1234"}},
        {1, 1,
         {"Report 2 Page 1", date, "Name Organization Phone Fax", "Adams, Zoe", "Clark, Cy",
          "Jones, Mary Beta LLC 555-2222", "Smith, John Q. Acme Corp 555-1234 555-9999"}},
        {2, 2,
         {"Report 3 Page 1", date, "Organization Name Phone Fax", "Acme Corp Smith, John Q. 555-1234 555-9999",
          "Beta LLC Jones, Mary 555-2222", "Zeta Inc Nobody 555-0000"}},
        // Report 4 keeps the record without a last name: no name, but its organization and phone.
        {3, 0,
         {"Report 4 Page 1", date, "Name Title and Organization", "Street City/State/Zip Country",
          "Phone,Fax Email Date", "Zeta Inc", "Ph: 555-0000", "Adams, Zoe", "Chicago, IL, 60601", "Clark, Cy",
          "Jones, Mary Beta LLC", "9 Elm Rd. Boston, MA, 02140", "Ph: 555-2222", "Smith, Mr. John Q. President, Acme Corp",
          "1 Main St. Boston, MA, 02134 USA", "Ph: 555-1234 Fax: 555-9999 john@acme.example 01/15/2024"}},
    };
    for (const Case& c : cases) {
        int leftOut = -1;
        const QStringList pages = print(options(c.report), {}, &leftOut);
        ASSERT_EQ(pages.size(), 1) << "report " << c.report + 1;
        EXPECT_EQ(str(squeezedLines(pages[0])), str(c.lines)) << "report " << c.report + 1;
        EXPECT_EQ(leftOut, c.leftOut) << "report " << c.report + 1;
    }
}

TEST_F(BuiltInReports, ColumnsStartAtTheirTabStops) {
    print(options(0));
    QString why;
    const auto words = pdfWords(dir.filePath("report.pdf"), &why);
    ASSERT_FALSE(words.empty()) << why.toStdString();
    auto xOf = [&words](const QString& text) {
        for (const PdfWord& w : words)
            if (w.text == text)
                return w.xMin;
        return -1.0;
    };
    // Stops of 1.75, 2.15, 2.0 and 1.5 inches from the one-inch margin, text 0.02 inch in.
    const std::pair<const char*, double> starts[] = {
        {"Name", 1.02}, {"Address", 2.77}, {"City/St/Zip", 4.92}, {"Phone", 6.92},
        {"Jones,", 1.02}, {"9", 2.77}, {"Chicago,", 4.92}, {"555-2222", 6.92}, {"Report", 1.0}};
    for (const auto& [text, x] : starts)
        EXPECT_NEAR(xOf(QLatin1String(text)), x, 0.02) << text;
}

TEST_F(BuiltInReports, RecordValuesFollowTheirRules) {
    auto from = [](std::initializer_list<std::pair<const char*, const char*>> values) {
        Person p = person(values);
        return [p](const QString& f) { return p.fields.value(f); };
    };
    const auto boston = builtInRecordLines(0, from({{"CITY", "Boston"}, {"STATE", "MA"}, {"ZIP", "02134"}}));
    EXPECT_EQ(boston[0][2], "Boston, MA  02134 ");
    EXPECT_EQ(builtInRecordLines(0, from({{"STATE", "MA"}}))[0][2], "MA  ");
    EXPECT_EQ(builtInRecordLines(0, from({{"LNAME", "Ode"}}))[0][0], "Ode");
    EXPECT_EQ(builtInRecordLines(0, from({{"LNAME", "  Ode"}, {"FNAME", " Al"}, {"MIDDLE", "B"}}))[0][0],
              "Ode, Al B.");

    struct Case {
        const char* what;
        std::initializer_list<std::pair<const char*, const char*>> values;
        QString name, organization;
    };
    const Case cases[] = {
        {"an organization without a title", {{"LNAME", "Ode"}, {"ORG", "Acme"}}, "Ode", "Acme"},
        {"a title without an organization", {{"LNAME", "Ode"}, {"TITLE", "Chair"}}, "Ode", ""},
        {"both", {{"LNAME", "Ode"}, {"TITLE", "Chair"}, {"ORG", "Acme"}}, "Ode", "Chair, Acme"},
        {"no last name", {{"FNAME", "Al"}, {"PREFIX", "Dr."}, {"ORG", "Acme"}}, "", "Acme"},
        {"a prefix", {{"LNAME", "Ode"}, {"FNAME", "Al"}, {"PREFIX", "Dr."}}, "Ode, Dr. Al", ""},
    };
    for (const Case& c : cases) {
        const auto lines = builtInRecordLines(3, from(c.values));
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0][0], c.name) << c.what;
        EXPECT_EQ(lines[0][2], c.organization) << c.what;
    }
    EXPECT_EQ(builtInRecordLines(3, from({{"DATE", "2024"}}))[2][3], "2024") << "a stored date that is no date";
}

TEST_F(BuiltInReports, CodesAndMemoLinesFollowTheirRecord) {
    BuiltInReportOptions o = options(0);
    o.printCodes = o.printMemo = true;
    const QStringList lines = squeezedLines(print(o)[0]);
    const QStringList expected = {"Jones, Mary 9 Elm Rd. Boston, MA 02140 555-2222",
                                  "Smith, John Q. 1 Main St. Boston, MA 02134 555-1234", "Codes: A,C",
                                  "Met at the fair.", "Likes tea."};
    // Mary's memo of one blank line and her empty codes print nothing.
    EXPECT_EQ(str(lines.mid(lines.size() - 5)), str(expected));
}

TEST_F(BuiltInReports, PagesBreakWithAHeaderAndTheirNumber) {
    std::vector<Person> many;
    for (int i = 1; i <= 130; ++i)
        many.push_back(person({{"LNAME", qPrintable(QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')))},
                               {"FNAME", "Al"}}));
    open(many);
    for (int report : {0, 3}) {
        const QStringList pages = print(options(report));
        QStringList names;
        std::vector<int> perPage;
        for (int p = 0; p < pages.size(); ++p) {
            const QStringList lines = squeezedLines(pages[p]);
            EXPECT_EQ(lines.value(0), QStringLiteral("Report %1 Page %2").arg(report + 1).arg(p + 1));
            int count = 0;
            for (const QString& line : lines)
                if (line.startsWith(QLatin1String("P")) && line.at(1).isDigit()) {
                    names << line.section(QLatin1Char(','), 0, 0);
                    ++count;
                }
            perPage.push_back(count);
        }
        QStringList expected;
        for (int i = 1; i <= 130; ++i)
            expected << QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'));
        EXPECT_EQ(str(names), str(expected)) << "report " << report + 1;
        // Full pages hold the same number of records; only the last holds fewer.
        for (size_t p = 1; p + 1 < perPage.size(); ++p)
            EXPECT_EQ(perPage[p], perPage[0]) << "report " << report + 1 << " page " << p + 1;
        EXPECT_LE(perPage.back(), perPage[0]);
        // 8.5 inches of 9-point lines; report 4 takes four 8-point lines a record.
        EXPECT_EQ(perPage[0], report == 0 ? 55 : 16) << "report " << report + 1;
    }
    // No record line falls below the bottom rule at 10 inches.
    print(options(0));
    for (const PdfWord& w : pdfWords(dir.filePath("report.pdf")))
        EXPECT_LT(w.yMax, 10.0) << w.text.toStdString() << " on page " << w.page;
}

TEST_F(BuiltInReports, AMemoLongerThanThePageGoesOnAfterANewPageHeader) {
    QStringList memo;
    for (int i = 1; i <= 80; ++i)
        memo << QStringLiteral("memo line %1").arg(i);
    open({person({{"LNAME", "Long"}, {"FNAME", "Memo"}, {"MEMO", qPrintable(memo.join("\r\n"))}}),
          person({{"LNAME", "Next"}})});
    BuiltInReportOptions o = options(0);
    o.printMemo = true;
    const QStringList pages = print(o);
    ASSERT_EQ(pages.size(), 2);
    const QStringList first = squeezedLines(pages[0]), second = squeezedLines(pages[1]);
    EXPECT_EQ(first.value(3), "Long, Memo");
    EXPECT_EQ(first.value(4), "memo line 1");
    const int onFirst = int(first.size()) - 4;
    EXPECT_EQ(str(second.mid(0, 4)), str({"Report 1 Page 2", today(), "Name Address City/St/Zip Phone",
                                          QStringLiteral("memo line %1").arg(onFirst + 1)}));
    EXPECT_EQ(second.value(second.size() - 2), "memo line 80");
    EXPECT_EQ(second.last(), "Next");
}

TEST_F(BuiltInReports, AnEmptyScopePrintsOnePageWithItsHeader) {
    ASSERT_TRUE(t().goToRecord(4));  // Nobody: no last name
    int leftOut = -1;
    const QStringList pages = print(options(0), {RecordScope::Choice::CurrentRecord, false}, &leftOut);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(str(squeezedLines(pages[0])), str({"Report 1 Page 1", today(), "Name Address City/St/Zip Phone"}));
    EXPECT_EQ(leftOut, 1);
}

TEST_F(BuiltInReports, TheScopeDecidesWhereTheRunStartsAndWhatItTakes) {
    const QString boston = QStringLiteral("UPPER(CITY)=\"BOSTON\" .and. !ISDEL");
    struct Case {
        const char* what;
        QString condition;  // the main window's filter in force
        uint32_t current;
        RecordScope scope;
        QStringList names;
        bool outOfRange;
    };
    using C = RecordScope::Choice;
    const Case cases[] = {
        {"all records", "!ISDEL", 1, {C::AllRecords, false}, {"Adams", "Clark", "Jones", "Smith"}, false},
        {"the filter", boston, 1, {C::MatchingFilter, false}, {"Jones", "Smith"}, false},
        {"the current record", "!ISDEL", 1, {C::CurrentRecord, false}, {"Smith"}, false},
        {"from the current record", "!ISDEL", 2, {C::AllRecords, true}, {"Jones", "Smith"}, false},
        {"from a record outside the scope", "!ISDEL", 5, {C::AllRecords, true}, {"Adams", "Clark", "Jones", "Smith"},
         true},
        {"from a record without a name", "!ISDEL", 4, {C::AllRecords, true}, {"", "Adams", "Clark", "Jones", "Smith"},
         false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(t().setQuery(c.condition));
        ASSERT_TRUE(t().setOrderByName("CITY"));
        ASSERT_TRUE(t().goToRecord(c.current)) << c.what;
        QStringList names;
        {
            ReportRun run(t(), c.scope, {"LNAME", true});
            ASSERT_TRUE(run.start().ok()) << c.what;
            EXPECT_EQ(run.startedOutOfRange(), c.outOfRange) << c.what;
            for (; !t().eof(); t().next())
                names << t().text("LNAME");
        }
        EXPECT_EQ(str(names), str(c.names)) << c.what;
        // Afterwards the table is as the main window left it.
        EXPECT_EQ(t().query(), c.condition) << c.what;
        EXPECT_EQ(t().orderName(), "CITY") << c.what;
        EXPECT_EQ(t().recNo(), c.current) << c.what;
    }
}

TEST_F(BuiltInReports, ReportFourPrintsItsRecordsInEightPointWithSilverRules) {
    RecordingCanvas canvas;
    BuiltInReportJob job(t(), options(3));
    {
        ReportRun run(t(), {}, {"LNAME", false});
        ASSERT_TRUE(run.start().ok());
        ASSERT_TRUE(runReportOn(canvas, job));
    }
    int records = 0, titles = 0;
    for (const auto& op : canvas.all<print::TextRectOp>()) {
        EXPECT_EQ(op.font.size, 8) << op.text.toStdString();
        ++records;
    }
    for (const auto& op : canvas.all<print::TextOp>())
        if (op.font.size == 9 && op.font.bold)
            ++titles;
    EXPECT_GT(records, 10);
    EXPECT_EQ(titles, 8) << "the column titles stay 9 point bold";
    int silver = 0;
    for (const auto& op : canvas.all<print::LineOp>())
        if (op.pen.color == qRgb(0xC0, 0xC0, 0xC0))
            ++silver;
    EXPECT_EQ(silver, 5) << "one rule below each record";
}

}  // namespace
