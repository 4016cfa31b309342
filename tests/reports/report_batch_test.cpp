// `qorvel print reports` run as a user runs it: its arguments, a built-in and a
// user-defined report printed into PDF files from a filter file's scope, and the
// failures it reports.
#include "data/filter_criteria.h"
#include "layout/data_elements.h"
#include "report_fixture.h"
#include "reports/report_catalog.h"
#include "reports/report_layout_file.h"
#include "reports/report_panel.h"
#include "temp_home.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::reports;

namespace {

Person person(const char* last, const char* city, const char* codes = "") {
    Person p;
    p.fields = {{"LNAME", last}, {"FNAME", "Al"}, {"CITY", city}, {"CODES", codes}};
    return p;
}

class ReportBatch : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(makeAddressTable(home, {person("Smith", "Boston", "X"), person("Jones", "Denver"),
                                             person("", "Boston"), person("Adams", "Boston")})
                         .isEmpty());
    }
    // Runs `qorvel print reports` with the arguments; its exit status, what it said in `said`.
    int run(const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral(QORVEL_PROGRAM), QStringList{"print", "reports", "--home", home.path()} + args);
        EXPECT_TRUE(p.waitForFinished(60000));
        said = QString::fromLocal8Bit(p.readAllStandardError());
        return p.exitCode();
    }
    QString pdf() const { return home.file("out.pdf"); }

    TempHome home;
    QString said;
};

TEST_F(ReportBatch, WrongArgumentsAreNamed) {
    const std::pair<QStringList, const char*> cases[] = {
        {{"--builtin", "5", "--pdf", "x.pdf"}, "--builtin takes a number from 1 to 4"},
        {{"--pdf", "x.pdf"}, "give one of --builtin N and --report DESCRIPTION"},
        {{"--builtin", "1", "--report", "R", "--pdf", "x.pdf"}, "give one of --builtin N and --report DESCRIPTION"},
        {{"--builtin", "1", "--pdf", "x.pdf", "--colour"}, "--colour is no argument of print reports"},
        {{"--pdf", "x.pdf", "--builtin"}, "--builtin needs a value"},
    };
    for (const auto& [args, message] : cases) {
        EXPECT_EQ(run(args), 2) << message;
        EXPECT_TRUE(said.contains(QStringLiteral("qorvel: ") + message)) << said.toStdString();
        EXPECT_TRUE(said.contains("usage: qorvel print reports")) << message;
    }
    EXPECT_EQ(run({"--builtin", "1", "--scope", "some", "--pdf", "x.pdf"}), 2);
}

TEST_F(ReportBatch, ABuiltInReportOfAFiltersScopeWithTheRecordsLeftOutSaid) {
    FilterCriteria boston;
    boston.texts[7] = "Boston";  // City
    home.write("boston.flt", filterFileText(boston));
    ASSERT_EQ(run({"--builtin", "1", "--scope", "filter:" + home.file("boston.flt"), "--title", "Boston members",
                   "--codes", "--pdf", pdf()}),
              0)
        << said.toStdString();
    EXPECT_TRUE(said.contains("qorvel: 1 record of this selection will not be printed")) << said.toStdString();
    const QStringList lines = squeezedLines(pdfPages(pdf()).value(0));
    EXPECT_EQ(lines.value(0), "Boston members Page 1");
    EXPECT_EQ(lines.mid(3).join('|').toStdString(), "Adams, Al Boston,|Smith, Al Boston,|Codes: X");

    ASSERT_EQ(run({"--builtin=4", "--pdf=" + pdf()}), 0) << said.toStdString();
    EXPECT_FALSE(said.contains("will not be printed"));
    EXPECT_TRUE(pdfPages(pdf()).value(0).contains("Report 4"));
}

TEST_F(ReportBatch, AUserDefinedReportByItsDescription) {
    {
        Dataset reports;
        ReportCatalog catalog(reports);
        ASSERT_TRUE(catalog.open().ok());
        ReportBands bands;
        auto* field =
            qobject_cast<layout::TGPDLabel*>(bands.detail().CreateElementOf(psDataLabel, QRect(0, 2, 200, 20)));
        field->SetDataFieldDescript("Last Name");
        ReportDefinition d = ReportDefinition::newReport();
        d.description = "Names only";
        ASSERT_TRUE(catalog.SaveReport(true, d, bands.bands(), bands.settings).ok());
    }
    ASSERT_EQ(run({"--report", "names ONLY", "--pdf", pdf()}), 0) << said.toStdString();
    EXPECT_EQ(squeezedLines(pdfPages(pdf()).value(0)).join('|').toStdString(), "Adams|Jones|Smith");

    EXPECT_EQ(run({"--report", "Nothing like it", "--pdf", pdf()}), 1);
    EXPECT_TRUE(said.contains("qorvel: There is no report \"Nothing like it\" in REPORT.DBF\n")) << said.toStdString();
    QFile::remove(home.file("sysdata/BIN00001.R"));
    EXPECT_EQ(run({"--report", "Names only", "--pdf", home.file("none.pdf")}), 1);
    EXPECT_TRUE(said.contains("qorvel: The layout file of this report is missing\n")) << said.toStdString();
    EXPECT_FALSE(QFile::exists(home.file("none.pdf")));
}

TEST_F(ReportBatch, BandsTallerThanThePagePrintNothing) {
    {
        Dataset reports;
        ReportCatalog catalog(reports);
        ASSERT_TRUE(catalog.open().ok());
        ReportBands bands;
        bands.settings.detailHeight = 1200;
        ReportDefinition d = ReportDefinition::newReport();
        d.description = "Tall";
        ASSERT_TRUE(catalog.SaveReport(true, d, bands.bands(), bands.settings).ok());
    }
    EXPECT_EQ(run({"--report", "Tall", "--pdf", pdf()}), 1);
    EXPECT_TRUE(said.contains("qorvel: The detail band of this report (12.50 inches high) is taller than a page"))
        << said.toStdString();
    EXPECT_FALSE(QFile::exists(pdf()));
}

}  // namespace
