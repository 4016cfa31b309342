// The report model without printing: the settings record and its file form, the
// band surface's rules, report layout files and the report table.
#include "data/address_list.h"
#include "data/dataset.h"
#include "layout/data_elements.h"
#include "layout/element_classes.h"
#include "layout/layout_filer.h"
#include "layout/layout_stream.h"
#include "layout/line_element.h"
#include "layout/plain_label.h"
#include "layout/shape_element.h"
#include "reports/report_catalog.h"
#include "reports/report_layout_file.h"
#include "reports/report_panel.h"
#include "reports/report_settings.h"
#include "reports/report_setup_model.h"
#include "scripted_dialog_service.h"
#include "temp_home.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::reports;
using layout::ElementListReader;
using layout::LayoutValue;

namespace {

// The settings list of a report layout file, value by value.
std::vector<LayoutValue> settingsValues(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    ElementListReader r(f.readAll());
    for (int band = 0; band < 3; ++band) {
        std::vector<layout::ElementRecord> elements;
        EXPECT_TRUE(layout::readElementRecords(r, elements).ok());
    }
    EXPECT_TRUE(r.beginList().ok());
    std::vector<LayoutValue> values;
    while (true) {
        engine::Result<bool> end = r.atListEnd();
        if (!end || *end)
            break;
        LayoutValue v;
        if (!r.value(v).ok())
            break;
        values.push_back(v);
    }
    return values;
}

// A report file whose settings list holds the given values.
void writeSettingsList(const QString& path, const std::vector<LayoutValue>& values) {
    ReportBands bands;
    ASSERT_TRUE(layout::TGLabelObjectFiler::WriteSections(path, {&bands.header(), &bands.detail(), &bands.footer()},
                                                          [&values](layout::ElementListWriter& w) {
                                                              for (const LayoutValue& v : values)
                                                                  (void)w.value(v);
                                                              return engine::Status::Ok();
                                                          })
                    .ok());
}

std::vector<LayoutValue> newReportValues() {
    TempHome home;
    ReportBands bands;
    const QString path = home.file("sysdata/BIN00001.R");
    EXPECT_TRUE(bands.save(path).ok());
    return settingsValues(path);
}

TEST(ReportSettings, ANewReportIsStoredInThousandthsOfAnInch) {
    const std::vector<LayoutValue> values = newReportValues();
    ASSERT_EQ(values.size(), 50u);
    const int expected[] = {8500, 11000, 500, 500, 500, 500, 343, 343, 343};
    for (int i = 0; i < 9; ++i) {
        EXPECT_TRUE(values[size_t(i)].isInteger()) << i;
        EXPECT_EQ(values[size_t(i)].integer, expected[i]) << "value " << i + 1;
    }
    EXPECT_EQ(values[9].type, layout::ValueType::True);    // header used
    EXPECT_EQ(values[11].type, layout::ValueType::False);  // memo not used
    EXPECT_EQ(values[13].text, "Arial");
    EXPECT_EQ(values[14].integer, 10);
    EXPECT_EQ(values[18].text, "Arial");
    EXPECT_EQ(values[49].integer, 0xFFFFFF) << "the footer's shade colour, white";
}

TEST(ReportSettings, ReadBackAsWritten) {
    TempHome home;
    ReportBands bands;
    ReportSettings& s = bands.settings;
    s.useMemo = true;
    s.useFooter = true;
    s.memoFontName = QStringLiteral("Times New Roman");
    s.memoFontSize = 12;
    s.memoBold = true;
    s.memoAlignment = 2;
    s.defaultItalic = true;
    s.decoration(Band::Memo) = {true, false, true, false, 3, 20, layout::ElementColor::rgb(10, 20, 30)};
    s.headerHeight = 96;
    const QString path = home.file("sysdata/BIN00001.R");
    ASSERT_TRUE(bands.save(path).ok());
    ReportBands read;
    ASSERT_TRUE(read.load(path).ok());
    // 33 pixels are 343 mils, which are 32.9 pixels: 33 again.
    EXPECT_EQ(read.settings, s);
}

TEST(ReportSettings, PaperOfThePageSizeWithAPixelOfTolerance) {
    struct Case {
        int width, height;
        ReportPaper::Kind kind;
        bool landscape;
    };
    const Case cases[] = {
        {816, 1056, ReportPaper::Kind::Letter, false}, {1056, 816, ReportPaper::Kind::Letter, true},
        {815, 1055, ReportPaper::Kind::Letter, false}, {793, 1121, ReportPaper::Kind::A4, false},
        {792, 1120, ReportPaper::Kind::A4, false},     {1120, 792, ReportPaper::Kind::A4, true},
        {795, 1121, ReportPaper::Kind::Custom, false}, {1000, 700, ReportPaper::Kind::Custom, true},
    };
    for (const Case& c : cases) {
        ReportSettings s = ReportSettings::newReport();
        s.pageWidth = c.width;
        s.pageHeight = c.height;
        const ReportPaper p = reportPaper(s);
        EXPECT_EQ(p.kind, c.kind) << c.width << "x" << c.height;
        EXPECT_EQ(p.landscape, c.landscape) << c.width << "x" << c.height;
    }
    // Every length comes back from the file as it went in, so a report opened and
    // saved again keeps its page and its bands (truncating both ways took a pixel off
    // most of them, and a band shrank with every save).
    for (int px = 0; px <= 3000; ++px)
        ASSERT_EQ(milsToPixels(pixelsToMils(px)), px) << px;
}

TEST(ReportSettings, DamagedSettingsAreRefusedAndLeaveTheRecordAlone) {
    TempHome home;
    std::vector<LayoutValue> good = newReportValues();
    struct Case {
        const char* what;
        std::function<void(std::vector<LayoutValue>&)> damage;
        const char* message;
    };
    const Case cases[] = {
        {"a text for the page width", [](auto& v) { v[0] = LayoutValue::fromString("wide"); },
         "Invalid property value (report setting 1)"},
        {"a number for a use flag", [](auto& v) { v[10] = LayoutValue::fromInteger(1); },
         "Invalid property value (report setting 11)"},
        {"a negative margin", [](auto& v) { v[2] = LayoutValue::fromInteger(-500); },
         "Invalid property value (report setting 3)"},
        {"a list cut short", [](auto& v) { v.resize(30); }, "Invalid stream format"},
        {"a value too many", [](auto& v) { v.push_back(LayoutValue::fromInteger(1)); }, "Invalid stream format"},
        {"a memo font of no size", [](auto& v) { v[14] = LayoutValue::fromInteger(0); }, "Invalid property value"},
    };
    for (const Case& c : cases) {
        std::vector<LayoutValue> values = good;
        c.damage(values);
        const QString path = home.file("sysdata/BAD.R");
        writeSettingsList(path, values);
        ReportBands bands;
        bands.settings.memoFontName = QStringLiteral("Kept");
        const Status st = bands.load(path);
        EXPECT_FALSE(st.ok()) << c.what;
        EXPECT_EQ(st.message().toStdString(), c.message) << c.what;
        EXPECT_EQ(bands.settings.memoFontName, "Kept") << c.what;
    }
}

TEST(ReportSettings, DecorationsOutOfRangeDrawAsTheNearestOffered) {
    TempHome home;
    std::vector<LayoutValue> values = newReportValues();
    values[26] = LayoutValue::fromInteger(9);    // header line width
    values[27] = LayoutValue::fromInteger(250);  // header shade percent
    values[17] = LayoutValue::fromInteger(7);    // memo alignment
    const QString path = home.file("sysdata/ODD.R");
    writeSettingsList(path, values);
    ReportBands bands;
    ASSERT_TRUE(bands.load(path).ok());
    EXPECT_EQ(bands.settings.decoration(Band::Header).lineWidth, 3);
    EXPECT_EQ(bands.settings.decoration(Band::Header).shadePercent, 100);
    EXPECT_EQ(bands.settings.memoAlignment, 2);
}

TEST(ReportPanel, EachToolGoesOnTheBandsItIsMeantFor) {
    const QString detailOnly = QStringLiteral("This object may only be used in the detail band");
    const QString memoOnly = QStringLiteral("This object may only be used in the memo band");
    const QString headerOnly = QStringLiteral("This object may only be used in the header band");
    const QString headerOrFooter = QStringLiteral("This object may only be used in the header or footer bands");
    struct Case {
        TRPanelState tool;
        // header, detail, memo, footer; empty: allowed
        std::array<QString, 4> refusals;
    };
    const Case cases[] = {
        {psLabel, {}},
        {psLine, {}},
        {psSymbolLabel, {}},
        {psRectangle, {}},
        {psEllipse, {}},
        {psRoundRectangle, {}},
        {psDataLabel, {{detailOnly, {}, detailOnly, detailOnly}}},
        {psMultiLineDataLabel, {{memoOnly, memoOnly, {}, memoOnly}}},
        {psImage, {{{}, headerOnly, headerOnly, headerOnly}}},
        {psDateTime, {{{}, headerOrFooter, headerOrFooter, {}}}},
        {psPageNumber, {{{}, headerOrFooter, headerOrFooter, {}}}},
    };
    const TRPanelKind kinds[] = {rpkHeader, rpkDetail, rpkMemo, rpkFooter};
    for (const Case& c : cases)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(BandRefusal(c.tool, kinds[k]).value_or(QString()), c.refusals[size_t(k)])
                << "tool " << c.tool << " on band " << k;
}

TEST(ReportPanel, CreatesElementsOfAtLeastAGrabbableSize) {
    ScriptedDialogService dialogs;
    TReportPanel header(rpkHeader), detail(rpkDetail);
    int beeps = 0;
    header.Beep = detail.Beep = [&beeps] { ++beeps; };

    auto* text = qobject_cast<layout::TGPLabel*>(detail.CreateElementOf(psLabel, QRect(10, 10, 10, 10)));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->geometry(), QRect(10, 10, 50, 15));
    EXPECT_EQ(text->Caption(), "<text>");
    auto* field = qobject_cast<layout::TGPDLabel*>(detail.CreateElementOf(psDataLabel, QRect(0, 40, 120, 20)));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->DataFieldName(), "<field>");
    EXPECT_EQ(field->geometry(), QRect(0, 40, 120, 20));
    auto* line = qobject_cast<layout::TGLineShape*>(detail.CreateElementOf(psLine, QRect(0, 70, 200, 4)));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->LineStyle(), layout::stHorizontal);
    auto* ellipse = qobject_cast<layout::Trpshapes*>(header.CreateElementOf(psEllipse, QRect(0, 0, 40, 40)));
    ASSERT_NE(ellipse, nullptr);
    EXPECT_EQ(ellipse->Shape(), layout::stEllipse);
    EXPECT_NE(qobject_cast<layout::TGPageNumberLabel*>(header.CreateElementOf(psPageNumber, QRect(0, 0, 60, 20))),
              nullptr);
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(dialogs.shown.empty());

    // A tool on a band it does not belong to: a beep, the message, nothing made.
    EXPECT_EQ(header.CreateElementOf(psDataLabel, QRect(0, 0, 60, 20)), nullptr);
    EXPECT_EQ(detail.CreateElementOf(psImage, QRect(0, 0, 60, 20)), nullptr);
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(dialogs.texts(), QStringList({"This object may only be used in the detail band",
                                            "This object may only be used in the header band"}));
    // A band that takes nothing new only beeps.
    detail.SetAcceptsNewElements(false);
    EXPECT_EQ(detail.CreateElementOf(psLabel, QRect(0, 0, 60, 20)), nullptr);
    EXPECT_EQ(beeps, 3);
    EXPECT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(detail.Elements().size(), 3);
    EXPECT_EQ(header.Elements().size(), 2);

    detail.SetPanelState(psRectangle);
    EXPECT_FALSE(detail.Pointing());
    detail.SetPanelState(psPointing);
    EXPECT_TRUE(detail.Pointing());
}

TEST(ReportPanel, ABandReadsExactlyTheNineReportClasses) {
    layout::ForgetElementClasses();
    TReportPanel band;
    QStringList nine = {"TGDateTimeLabel", "TGDMultiLineLabel", "TGImage",  "TGLineShape", "TGPageNumberLabel",
                        "TGPDLabel",       "TGPLabel",          "TGSymbolLabel", "Trpshapes"};
    nine.sort();
    EXPECT_EQ(layout::RegisteredElementClasses().join(' ').toStdString(), nine.join(' ').toStdString());
}

class ReportFiles : public ::testing::Test {
protected:
    // A report of a header text, a detail field and a footer line in the home.
    QString writeSample(const QString& name) {
        ReportBands bands;
        bands.header().CreateElementOf(psLabel, QRect(10, 5, 100, 20));
        auto* field = qobject_cast<layout::TGPDLabel*>(bands.detail().CreateElementOf(psDataLabel, QRect(0, 0, 90, 20)));
        field->SetDataFieldName(QStringLiteral("LNAME"));
        bands.footer().CreateElementOf(psLine, QRect(0, 2, 300, 4));
        bands.settings.useFooter = true;
        const QString path = home.file("sysdata/" + name);
        EXPECT_TRUE(bands.save(path).ok());
        return path;
    }
    TempHome home;
    ScriptedDialogService dialogs;
};

TEST_F(ReportFiles, ASectionFileFillsTheThreeBands) {
    ReportBands bands;
    ASSERT_TRUE(bands.load(writeSample("BIN00001.R")).ok());
    ASSERT_EQ(bands.header().Elements().size(), 1);
    EXPECT_EQ(qobject_cast<layout::TGPLabel*>(bands.header().Elements().first())->Caption(), "<text>");
    ASSERT_EQ(bands.detail().Elements().size(), 1);
    EXPECT_EQ(qobject_cast<layout::TGPDLabel*>(bands.detail().Elements().first())->DataFieldName(), "LNAME");
    ASSERT_EQ(bands.footer().Elements().size(), 1);
    EXPECT_TRUE(bands.settings.useFooter);
    // Loading again replaces what the bands held.
    ASSERT_TRUE(bands.load(home.file("sysdata/BIN00001.R")).ok());
    EXPECT_EQ(bands.detail().Elements().size(), 1);
}

TEST_F(ReportFiles, AMissingOrDamagedFileIsSaidAndLeavesTheSettings) {
    const QString path = writeSample("BIN00001.R");
    ReportBands bands;
    bands.settings.memoFontName = QStringLiteral("Kept");
    Status st = bands.load(home.file("sysdata/BIN00009.R"));
    EXPECT_EQ(st.message(), kLayoutFileMissing);
    EXPECT_EQ(bands.settings.memoFontName, "Kept");

    QByteArray bytes = home.read("sysdata/BIN00001.R");
    home.write("sysdata/BIN00001.R", bytes.left(bytes.size() / 2));
    st = bands.load(path);
    EXPECT_FALSE(st.ok());
    EXPECT_EQ(st.message(), "Invalid stream format");
    EXPECT_EQ(bands.settings.memoFontName, "Kept");
}

class ReportCatalogTest : public ReportFiles {
protected:
    void SetUp() override { ASSERT_TRUE(catalog.open().ok()); }
    Status newReport(const QString& description) {
        ReportBands bands;
        ReportDefinition d = ReportDefinition::newReport();
        d.description = description;
        return catalog.SaveReport(true, d, bands.bands(), bands.settings);
    }
    QStringList rows() {
        QStringList out;
        for (bool more = reports.first(); more && !reports.eof(); more = reports.next())
            out << reports.text("DESCRIPT") + " " + reports.text("BINARY");
        return out;
    }
    Dataset reports;
    ReportCatalog catalog{reports};
};

TEST_F(ReportCatalogTest, NewReportsTakeTheLowestFreeFileName) {
    EXPECT_FALSE(catalog.reportIsCurrent());
    for (const char* d : {"Alpha", "Beta", "Gamma"})
        ASSERT_TRUE(newReport(d).ok());
    EXPECT_EQ(rows(), QStringList({"Alpha BIN00001.R", "Beta BIN00002.R", "Gamma BIN00003.R"}));
    ASSERT_TRUE(catalog.find("BETA"));
    ASSERT_TRUE(catalog.DeleteReport().ok());
    EXPECT_FALSE(QFile::exists(home.file("sysdata/BIN00002.R")));
    EXPECT_EQ(rows(), QStringList({"Alpha BIN00001.R", "Gamma BIN00003.R"}));
    ASSERT_TRUE(newReport("Delta").ok());
    EXPECT_EQ(rows(), QStringList({"Alpha BIN00001.R", "Delta BIN00002.R", "Gamma BIN00003.R"}));
    EXPECT_EQ(catalog.current().layoutCaption, "Letter Size, Portrait");
}

TEST_F(ReportCatalogTest, ACloneHasItsOwnCopyOfTheLayout) {
    ASSERT_TRUE(newReport("Members").ok());
    ASSERT_TRUE(newReport("Other").ok());
    ASSERT_TRUE(catalog.find("Members"));
    ASSERT_TRUE(catalog.CloneReport().ok());
    EXPECT_EQ(catalog.current().description, "Clone of Members");
    EXPECT_EQ(catalog.current().fileName, "BIN00003.R");
    EXPECT_EQ(home.read("sysdata/BIN00003.R"), home.read("sysdata/BIN00001.R"));
    EXPECT_EQ(rows().size(), 3);
}

TEST_F(ReportCatalogTest, LoadingANewReportGivesTheNewReportValues) {
    ReportBands bands;
    bands.detail().CreateElementOf(psLabel, QRect(0, 0, 50, 15));
    bands.settings.pageWidth = 1;
    ReportDefinition d;
    ASSERT_TRUE(catalog.LoadReport(true, bands.bands(), bands.settings, d).ok());
    EXPECT_EQ(d.description, "<new report>");
    EXPECT_EQ(d.layoutCaption, "Letter Size, Portrait");
    EXPECT_TRUE(d.fileName.isEmpty());
    EXPECT_EQ(bands.settings, ReportSettings::newReport());
    EXPECT_TRUE(bands.detail().Elements().isEmpty());
}

TEST(ReportFileNames, TheFirstFreeNumberOrAnErrorWhenNoneIsLeft) {
    auto upTo = [](int n) {
        return [n](const QString& name) { return name.mid(3, 5).toInt() <= n; };
    };
    EXPECT_EQ(*NextReportBinaryName(upTo(0)), "BIN00001.R");
    EXPECT_EQ(*NextReportBinaryName(upTo(41)), "BIN00042.R");
    EXPECT_EQ(*NextReportBinaryName(upTo(99998)), "BIN99999.R");
    EXPECT_FALSE(NextReportBinaryName(upTo(99999)).ok());
}

TEST(ReportSetupModel, TitlesAndButtons) {
    AddressList list;
    ReportSetupModel model(list);
    model.chooseBuiltIn(2);
    EXPECT_EQ(model.builtIn.title, "Report 3");

    struct Case {
        bool current, builtInTab;
        bool reportButtons, run, oneRecordPerPage;
    };
    const Case cases[] = {
        {false, true, false, true, false},
        {false, false, false, false, true},
        {true, false, true, true, true},
        {true, true, true, true, false},
    };
    for (const Case& c : cases) {
        const ReportButtons b = SetReportButtons(c.current, c.builtInTab);
        EXPECT_EQ(b.modify && b.del && b.clone && b.grid, c.reportButtons);
        EXPECT_EQ(b.modify || b.del || b.clone || b.grid, c.reportButtons);
        EXPECT_EQ(b.print && b.preview && b.whatToPrint, c.run);
        EXPECT_EQ(b.print || b.preview || b.whatToPrint, c.run);
        EXPECT_EQ(b.oneRecordPerPage, c.oneRecordPerPage);
    }
}

}  // namespace
