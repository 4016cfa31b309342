// The envelope model without a window: the size table, definitions in ENVELOPE.DBF
// with their layout files, the feed method in the settings file, where the layout
// goes on the printer's page for every feed combination, and the print loop on a
// recording canvas.
#include "data/dataset.h"
#include "data/profile_file.h"
#include "data/settings_file.h"
#include "data/system_tables.h"
#include "envelopes/envelope_definition.h"
#include "envelopes/envelope_definitions.h"
#include "envelopes/envelope_job.h"
#include "envelopes/envelope_panel.h"
#include "envelopes/envelope_sizes.h"
#include "envelopes/envelope_tools.h"
#include "envelopes/feed_method.h"
#include "envelopes/ready_layout.h"
#include "labels/label_records.h"
#include "layout/data_elements.h"
#include "layout/element_classes.h"
#include "layout/fim_element.h"
#include "layout/graphic_control.h"

#include "envelope_fixture.h"
#include "recording_canvas.h"
#include "scripted_dialog_service.h"
#include "temp_home.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::envelopes;

namespace {

TEST(EnvelopeSizes, WidthIsTheLongSideAndUnknownCodesHaveNoSize) {
    const struct {
        int code;
        double width, height;
    } cases[] = {
        {20, 9.5, 4.125}, {27, 8.8, 4.4},  {37, 7.5, 3.875}, {38, 6.5, 3.625},
        {35, 7.04, 5.0},   // B6: listed short side first, kept long side as width
        {30, 12.96, 9.02}, // C4: 229 mm at its true length
        {1, -1, -1},       {0, -1, -1},    {99, -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(envelopeInches(c.code), QSizeF(c.width, c.height)) << c.code;
    }
    for (const EnvelopeSize& s : kEnvelopeSizes)
        EXPECT_GE(s.width, s.height) << s.entry;
    EXPECT_EQ(kEnvelopeSizes.size(), 16u);
    EXPECT_STREQ(kEnvelopeSizes.front().entry, "Envelope #9 3 7/8 x 8 7/8 inches");
}

class EnvelopeDefinitions : public ::testing::Test {
protected:
    EnvelopeDefinitions() {
        EXPECT_TRUE(OpenEnvelopeTable(table).ok());
        table.setQuery(QStringLiteral("not DELETED()"));
    }
    // Adds a definition with one text element as its layout.
    EnvelopeDefinition add(const QString& name, int code) {
        EnvelopeDefinition d;
        d.description = name;
        d.setSize(code);
        d.isNew = true;
        TEnvelopePanel surface;
        makeReadyLayout(surface, d, std::nullopt);
        EXPECT_TRUE(saveEnvelopeDefinition(table, d, surface).ok());
        return d;
    }
    QStringList names() {
        QStringList out;
        for (bool more = table.first(); more; more = table.next())
            out << table.text("DESCRIPT") + "=" + table.text("BINARY");
        return out;
    }

    TempHome home;
    ScriptedDialogService dialogs;
    Dataset table;
};

TEST_F(EnvelopeDefinitions, LayoutFilesTakeTheLowestFreeNumber) {
    const QString sysdata = home.file("sysdata");
    EXPECT_EQ(NextEnvelopeBinaryName(sysdata), "BIN00001.E");
    home.write("sysdata/BIN00001.E", "x");
    home.write("sysdata/bin00002.e", "x");  // copied from Windows in another case
    home.write("sysdata/BIN00003.L", "x");  // a label's layout does not count
    EXPECT_EQ(NextEnvelopeBinaryName(sysdata), "BIN00003.E");
    EXPECT_EQ(NextEnvelopeBinaryName(sysdata, {"BIN00003.E"}), "BIN00004.E") << "a name a definition holds is taken";
}

TEST_F(EnvelopeDefinitions, AddCloneAndDeleteKeepEachLayoutFileWithItsDefinition) {
    const EnvelopeDefinition business = add("Business", 20);
    EXPECT_EQ(business.layoutFile, "BIN00001.E");
    ASSERT_TRUE(QFile::exists(home.file("sysdata/BIN00001.E")));
    ASSERT_TRUE(table.first());
    const EnvelopeDefinition read = ReadEnvelopeSetup(table);
    EXPECT_EQ(read.description, "Business");
    EXPECT_EQ(read.sizeCode, 20);
    EXPECT_EQ(QSizeF(read.width, read.height), QSizeF(9.5, 4.125));

    ASSERT_TRUE(cloneEnvelopeDefinition(table).ok());
    EXPECT_EQ(ReadEnvelopeSetup(table).description, "Clone of Business") << "with a space, unlike label clones";
    EXPECT_EQ(ReadEnvelopeSetup(table).sizeCode, 20);
    EXPECT_EQ(home.read("sysdata/BIN00002.E"), home.read("sysdata/BIN00001.E"));

    // A clone of a definition whose file has gone has no file, but its name stays taken.
    QFile::remove(home.file("sysdata/BIN00002.E"));
    ASSERT_TRUE(cloneEnvelopeDefinition(table).ok());
    EXPECT_EQ(ReadEnvelopeSetup(table).layoutFile, "BIN00003.E");
    EXPECT_FALSE(QFile::exists(home.file("sysdata/BIN00003.E")));
    EXPECT_EQ(nextLayoutName(table), "BIN00004.E") << "BIN00002.E is the first clone's although it has no file";

    // Deleting removes the file, except one another definition still names.
    table.first();  // "Business"
    ASSERT_TRUE(table.edit() && table.setText("BINARY", "BIN00001.E") && table.post());
    ASSERT_TRUE(table.next());  // "Clone of Business", BIN00002.E (gone)
    ASSERT_TRUE(table.edit() && table.setText("BINARY", "BIN00001.E") && table.post());
    ASSERT_TRUE(deleteEnvelopeDefinition(table).ok());
    EXPECT_TRUE(QFile::exists(home.file("sysdata/BIN00001.E"))) << "Business still prints from it";
    table.first();
    ASSERT_TRUE(deleteEnvelopeDefinition(table).ok());
    EXPECT_FALSE(QFile::exists(home.file("sysdata/BIN00001.E")));
    EXPECT_EQ(names(), QStringList({"Clone of Clone of Business=BIN00003.E"}));
}

TEST_F(EnvelopeDefinitions, ALongNameIsCutToFiftyCharacters) {
    add(QString(70, 'x'), 37);
    table.first();
    EXPECT_EQ(ReadEnvelopeSetup(table).description, QString(50, 'x'));
    ASSERT_TRUE(cloneEnvelopeDefinition(table).ok());
    EXPECT_EQ(ReadEnvelopeSetup(table).description, "Clone of " + QString(41, 'x'));
}

TEST(EnvelopeSurface, RegistersExactlyTheEnvelopeClassesAndHasAToolForEach) {
    layout::ForgetElementClasses();
    TEnvelopePanel surface;
    EXPECT_EQ(layout::RegisteredElementClasses(),
              QStringList({"TGDMultiLineAddressLabel", "TGFIMBarCode", "TGIMBarCode", "TGImage", "TGLabelShapes",
                           "TGLineShape", "TGMultiLineLabel", "TGPDLabel", "TGPLabel", "TGPostNetBarCode"}));
    QSet<QString> made;
    for (const EnvelopeTool& t : envelopeTools()) {
        if (t.makes)
            made.insert(layout::ElementClassName(*t.makes));
    }
    const QStringList registered = layout::RegisteredElementClasses();
    EXPECT_EQ(made, QSet<QString>(registered.begin(), registered.end()))
        << "every class an envelope may hold has its tool, and no tool makes another";
    // Every tool makes its class; the surface is pointing again afterwards.
    ScriptedDialogService dialogs;
    surface.resize(912, 396);
    for (const EnvelopeTool& t : envelopeTools()) {
        if (!t.makes)
            continue;
        surface.SetPanelState(t.state());
        const int before = int(surface.Elements().size());
        surface.CreateElement(QRect(10, 10, 60, 30));
        ASSERT_EQ(int(surface.Elements().size()), before + 1) << t.button.hint.toStdString();
        EXPECT_STREQ(surface.Elements().back()->metaObject()->className(), t.makes->className()) << t.button.hint.toStdString();
        EXPECT_EQ(surface.PanelState(), layout::psPointing) << t.button.hint.toStdString();
    }
    surface.SetPanelState(layout::psCounterLabel);
    EXPECT_EQ(surface.PanelState(), layout::psPointing) << "an envelope has no counters";
}

TEST(EnvelopeSurface, TemplateAreasFollowTheEnvelopesWidth) {
    TEnvelopePanel surface;
    const auto area = [&surface](int i) { return surface.TemplateAreas().at(i).rect; };
    surface.resize(912, 396);  // #10 at zoom 1
    EXPECT_EQ(area(2).left(), 48) << "address area half an inch in on a #10";
    EXPECT_EQ(area(0), QRect(QPoint(1, 1), QPoint(456, 132)));
    EXPECT_EQ(area(3), QRect(QPoint(624, 1), QPoint(720, 60)));
    surface.resize(1104, 480);  // #14
    EXPECT_EQ(area(2).left(), 1104 - 936) << "9.75 inches from the right edge";
    EXPECT_EQ(area(1), QRect(QPoint(1104 - 384, 480 - 60), QPoint(1104 - 48, 479)));

    surface.SetPrinterMetrics({24, 48, 24, 48, 816, 1056});
    EXPECT_EQ(surface.PrinterMarginFrame(), QRect(QPoint(24, 48), QPoint(792, 1008)));
}

TEST(FeedMethods, ReadAndWrittenInTheirSectionWithDefaultsForWhatIsMissingOrWrong) {
    TempHome home;
    ProfileFile settings = settingsFile();
    const FeedMethod defaults = loadFeedMethod(settings);
    EXPECT_EQ(defaults.orientation, FeedMethod::Landscape);
    EXPECT_EQ(defaults.facing, FeedMethod::FaceDown);
    EXPECT_EQ(defaults.position, FeedMethod::Centred);
    EXPECT_FALSE(defaults.clockwise);

    const FeedMethod chosen{FeedMethod::Portrait, FeedMethod::FaceUp, FeedMethod::RightGuide, true};
    ASSERT_TRUE(saveFeedMethod(settings, chosen));
    EXPECT_EQ(loadFeedMethod(settings), chosen);
    EXPECT_EQ(QString::fromLatin1(home.read("QORVEL.ini")).remove('\r'),
              "[Envelope Feed]\nOrientation=0\nFacing=0\nPosition=1\nClockWiseRotation=1\n");

    home.write("QORVEL.ini", "[Envelope Feed]\r\nOrientation=7\r\nFacing=-1\r\nPosition=x\r\n");
    EXPECT_EQ(loadFeedMethod(settings), FeedMethod{}) << "values out of range are not taken";

    EXPECT_EQ(FeedMethod{}.description(), "Position: Center\r\nOrientation : Landscape\r\nFacing Down");
    EXPECT_EQ((FeedMethod{FeedMethod::Landscape, FeedMethod::FaceUp, FeedMethod::LeftGuide, true}.description()),
              "Position: Left\r\nOrientation : Landscape\r\nClockwise Rotation\r\nFacing Up");
}

TEST(EnvelopePlacement, EveryFeedCombinationOnALargerPage) {
    const struct {
        const char* envelope;
        QSizeF size;
    } envelopes[] = {{"#10", {9.5, 4.125}}, {"DL", {8.8, 4.4}}, {"Monarch", {7.5, 3.875}}};
    for (const auto& e : envelopes) {
        for (const FeedCase& c : everyFeedCombination()) {
            const QSizeF page = c.feed.orientation == FeedMethod::Landscape ? QSizeF(11, 8.5) : QSizeF(8.5, 11);
            const QPointF at = envelopeOffset(page, e.size, c.feed);
            EXPECT_DOUBLE_EQ(at.x(), spareShare(c.x, page.width() - e.size.width()))
                << e.envelope << " " << c.feed.description().toStdString();
            EXPECT_DOUBLE_EQ(at.y(), spareShare(c.y, page.height() - e.size.height()))
                << e.envelope << " " << c.feed.description().toStdString();
        }
    }
    // The worked cases: a #10 on landscape Letter, face up, centred: (1.5, 2.1875); on
    // portrait Letter, face down against the left guide, 8.5 - 9.5 is negative: 0.
    EXPECT_EQ(envelopeOffset({11, 8.5}, {9.5, 4.125}, {FeedMethod::Landscape, FeedMethod::FaceUp, FeedMethod::Centred, false}),
              QPointF(1.5, 2.1875));
    EXPECT_EQ(envelopeOffset({8.5, 11}, {9.5, 4.125}, {FeedMethod::Portrait, FeedMethod::FaceDown, FeedMethod::LeftGuide, false}),
              QPointF(0, 0));
}

TEST(EnvelopePlacement, APageOfTheEnvelopesSizeToATenthTakesItAtTheCorner) {
    for (const FeedCase& c : everyFeedCombination()) {
        EXPECT_EQ(envelopeOffset({9.5, 4.125}, {9.5, 4.125}, c.feed), QPointF(0, 0));
        EXPECT_EQ(envelopeOffset({9.54, 4.19}, {9.5, 4.125}, c.feed), QPointF(0, 0)) << "same to a tenth";
        if (c.feed.orientation == FeedMethod::Portrait) {
            EXPECT_EQ(envelopeOffset({4.4, 8.8}, {8.8, 4.4}, c.feed), QPointF(0, 0)) << "the upright page is no wider";
        }
    }
    EXPECT_EQ(envelopeOffset({9.6, 4.125}, {9.5, 4.125}, {FeedMethod::Landscape, FeedMethod::FaceUp, FeedMethod::LeftGuide, false}).x(),
              0.09999999999999964)
        << "a tenth more is another page";
}

TEST(EnvelopePlacement, TheMismatchWarningAllowsAnInch) {
    const struct {
        QSizeF page;
        bool warns;
    } cases[] = {{{9.5, 4.125}, false}, {{10.5, 5.125}, false}, {{10.51, 4.125}, true},
                 {{9.5, 5.14}, true},   {{11, 8.5}, true},      {{8.5, 4.125}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(pageMismatch(c.page, {9.5, 4.125}), c.warns) << c.page.width() << " x " << c.page.height();
}

// Records in a list.
class ListRecords final : public labels::LabelRecords {
public:
    explicit ListRecords(QStringList names) : names_(std::move(names)) {}
    bool isOpen() const override { return true; }
    QVector<Field> fields() const override { return {Field{"LNAME", "Last Name", 'C', true, 0}}; }
    std::optional<QString> text(const QString&) const override { return atEnd() ? QString() : names_[at_]; }
    QString memo(const QString&) const override { return {}; }
    bool atEnd() const override { return at_ >= names_.size(); }
    void first() override { at_ = 0; }
    void next() override { ++at_; }
    void toEnd() override { at_ = names_.size(); }
    bool seekZip(const QString&) override { return false; }
    QString zipKey() const override { return {}; }

private:
    QStringList names_;
    qsizetype at_ = 0;
};

struct Control final : print::JobControl {
    int stopAfter = 1000;
    bool carryOn() override { return --stopAfter > 0; }
};

TEST(EnvelopeJobs, OnePagePerRecordAtTheFeedOffsetWithThePrintableAreaOnPreviewsOnly) {
    ScriptedDialogService dialogs;
    TEnvelopePanel surface;
    ListRecords records({"Ames", "Bell", "Cole"});
    surface.Records = &records;
    surface.resize(912, 396);
    auto* name = qobject_cast<layout::TGPDLabel*>(surface.CreateElementOf(layout::psDataLabel, QRect(96, 48, 100, 20)));
    ASSERT_TRUE(name);
    name->SetDataFieldName("LNAME");
    name->SetDataFieldDescript("Last Name");
    const struct {
        const char* what;
        bool preview, onlyCurrent;
        int stopAfter;
        int pages, frames;
    } cases[] = {
        {"printed", false, false, 1000, 3, 0},
        {"previewed", true, false, 1000, 3, 3},
        {"only the current record", false, true, 1000, 1, 0},
        {"stopped after the second", true, false, 2, 2, 2},
    };
    for (const auto& c : cases) {
        records.first();
        EnvelopeJobSettings settings;
        settings.envelope = {9.5, 4.125};
        settings.feed = {FeedMethod::Landscape, FeedMethod::FaceUp, FeedMethod::Centred, false};
        settings.preview = c.preview;
        settings.onlyCurrent = c.onlyCurrent;
        EnvelopeJob job(surface, records, settings);
        RecordingCanvas canvas;
        canvas.metrics = {11, 8.5, {0.25, 0.25, 0.25, 0.25}};
        Control control;
        control.stopAfter = c.stopAfter;
        canvas.OnBeforePrint = [&job](print::TBaseReport& r) { job.beforePrint(r); };
        canvas.OnPrint = [&](print::TBaseReport& r) { job.print(r, control); };
        ASSERT_TRUE(canvas.Execute().ok()) << c.what;
        EXPECT_EQ(int(canvas.pages.size()), c.pages) << c.what;
        EXPECT_EQ(job.offset(), QPointF(1.5, 2.1875)) << c.what;
        EXPECT_EQ(canvas.StatusFormat, "Printing Page %p\r%0\r%1");
        int frames = 0;
        for (const auto& r : canvas.all<print::ShapeOp>())
            frames += r.kind == print::ShapeKind::Rectangle && r.x1 == 0.25 && r.y1 == 0.25 && r.x2 == 10.75 && r.y2 == 8.25;
        EXPECT_EQ(frames, c.frames) << c.what;
        std::vector<std::pair<QString, double>> texts;
        for (const auto& t : canvas.all<print::TextOp>())
            texts.emplace_back(t.text, t.x);
        for (const auto& t : canvas.all<print::TextRectOp>())
            texts.emplace_back(t.text, t.x);
        ASSERT_FALSE(texts.empty()) << c.what;
        EXPECT_EQ(texts.front().first, "Ames") << c.what;
        EXPECT_NEAR(texts.front().second, 1.5 + 1.0, 0.02) << c.what << ": the element's left plus the offset";
        EXPECT_FALSE(surface.Printing()) << "printing is switched off again";
    }
}

TEST(ReadyLayouts, AddressBlockPostnetAndFimWhereThePostOfficeLooks) {
    ScriptedDialogService dialogs;
    for (int code : {20, 27, 23}) {
        EnvelopeDefinition d;
        d.setSize(code);
        TEnvelopePanel surface;
        makeReadyLayout(surface, d, layout::fimTypeC);
        ASSERT_EQ(surface.Elements().size(), 3) << code;
        const QRect block = surface.Elements()[0]->BoundsRect(), bars = surface.Elements()[1]->BoundsRect();
        EXPECT_EQ(block.topLeft(), QPoint(qRound(d.width * 96 * 0.45), qRound(d.height * 96 * 0.45))) << code;
        EXPECT_EQ(bars.left(), block.left());
        EXPECT_EQ(bars.top() - (block.top() + block.height()), 10) << "0.1 inch under the block";
        auto* mark = qobject_cast<layout::TGFIMBarCode*>(surface.Elements()[2]);
        ASSERT_TRUE(mark);
        EXPECT_EQ(mark->FIMType(), layout::fimTypeC);
        EXPECT_EQ(mark->Top(), 0);
        EXPECT_EQ(surface.width() - (mark->Left() + 51), 192) << "its 17th position ends 2 inches from the right edge";
    }
}

}  // namespace
