// The label print loop on a recording canvas: where each record lands on the sheet
// (switched-off positions, copies, middle gaps, new sheets), counters advancing with
// every label, separator labels before presort packages, and stopping.
#include "labels/label_job.h"
#include "labels/label_records.h"
#include "layout/counter_label.h"
#include "layout/data_elements.h"
#include "layout/label_panel.h"

#include "recording_canvas.h"
#include "scripted_dialog_service.h"

#include <QHash>
#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::labels;
using namespace qorvel::print;

namespace {

// Records in a list, which is also their ZIP order.
class ListRecords final : public LabelRecords {
public:
    explicit ListRecords(QList<QHash<QString, QString>> rows) : rows_(std::move(rows)) {}
    static ListRecords named(int n) {
        QList<QHash<QString, QString>> rows;
        for (int i = 1; i <= n; ++i)
            rows.push_back({{"LNAME", QStringLiteral("R%1").arg(i)}});
        return ListRecords(rows);
    }

    bool isOpen() const override { return true; }
    QVector<Field> fields() const override {
        return {Field{"LNAME", "Last Name", 'C', true, 0}, Field{"ZIP", "Zip/Postal Code", 'C', true, 0}};
    }
    std::optional<QString> text(const QString& name) const override { return atEnd() ? QString() : rows_[at_].value(name); }
    QString memo(const QString&) const override { return {}; }
    bool atEnd() const override { return past_ || at_ >= rows_.size(); }
    void first() override {
        at_ = 0;
        past_ = false;
    }
    void next() override { ++at_; }
    void toEnd() override { past_ = true; }
    bool seekZip(const QString& key) override {
        for (at_ = 0; at_ < rows_.size(); ++at_)
            if (rows_[at_].value("ZIP").startsWith(key))
                return !(past_ = false);
        past_ = true;
        return false;
    }
    QString zipKey() const override { return atEnd() ? QString() : rows_[at_].value("ZIP").left(5); }

private:
    QList<QHash<QString, QString>> rows_;
    qsizetype at_ = 0;
    bool past_ = false;
};

struct Go final : JobControl {
    int left = 1 << 30;  // units of work before it says stop
    bool carryOn() override { return --left > 0; }
};

// A 3 × 10 sheet of 1 × 2.625 labels, as Avery 5160.
SheetLayout sheet5160() {
    SheetLayout s;
    s.across = 3;
    s.down = 10;
    s.labelWidth = 2.625;
    s.labelHeight = 1;
    s.leftMargin = 0.188;
    s.topMargin = 0.5;
    s.horizontalPitch = 2.75;
    s.verticalPitch = 1;
    return s;
}

// One drawn text: what, on which page, and at which position of the sheet.
struct Drawn {
    QString text;
    int page;
    int position;
    QPointF at;
};

struct LabelLoop : testing::Test {
    ScriptedDialogService dialogs;
    layout::TGLabelPanel surface;
    layout::TGCounterLabel* counter = nullptr;

    void SetUp() override {
        surface.resize(252, 96);
        auto* name = new layout::TGPDLabel;
        name->Loaded();
        name->SetDataFieldName("LNAME");
        name->SetDataFieldDescript("Last Name");
        surface.AddElement(name, QRect(0, 0, 120, 20));
        counter = new layout::TGCounterLabel;
        counter->Loaded();
        counter->SetTextBefore("#");
        counter->SetStartingnumber(1);
        surface.AddElement(counter, QRect(0, 40, 120, 20));
    }

    // Runs the job; the texts drawn, each placed at the sheet position whose label
    // origin lies nearest its clip box's corner.
    std::vector<Drawn> run(LabelRecords& records, const LabelJobSettings& settings, Go go = {}) {
        surface.Records = &records;
        surface.SetPrinting(true);
        LabelJob job(surface, records, settings);
        RecordingCanvas canvas;
        canvas.OnPrint = [&](TBaseReport& r) { job.print(r, go); };
        EXPECT_TRUE(canvas.Execute().ok());
        std::vector<Drawn> out;
        for (size_t p = 0; p < canvas.pages.size(); ++p) {
            for (const DrawOp& op : canvas.pages[p].ops) {
                const auto* t = std::get_if<TextRectOp>(&op);
                if (!t)
                    continue;
                int best = -1;
                double distance = 1e9;
                for (int row = 0; row < settings.sheet.down; ++row)
                    for (int col = 0; col < settings.sheet.across; ++col) {
                        const QPointF o = settings.sheet.labelOrigin(row, col);
                        const double d = std::hypot(o.x() - t->x, o.y() - t->y);
                        if (d < distance - 1e-9 && t->x >= o.x() - 1e-6 && t->y >= o.y() - 1e-6) {
                            distance = d;
                            best = row * settings.sheet.across + col;
                        }
                    }
                out.push_back({t->text, int(p) + 1, best, QPointF(t->x, t->y)});
            }
        }
        return out;
    }
    static std::vector<Drawn> named(const std::vector<Drawn>& all) {
        std::vector<Drawn> out;
        for (const Drawn& d : all)
            if (!d.text.startsWith('#'))
                out.push_back(d);
        return out;
    }
};

}  // namespace

TEST_F(LabelLoop, SwitchedOffPositionsAreSkippedOnEverySheet) {
    LabelJobSettings s;
    s.sheet = sheet5160();
    s.mask.set(0, false);
    s.mask.set(1, false);
    ListRecords five = ListRecords::named(5);
    const auto first = named(run(five, s));
    ASSERT_EQ(first.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(first[size_t(i)].text, QStringLiteral("R%1").arg(i + 1));
        EXPECT_EQ(first[size_t(i)].page, 1);
        EXPECT_EQ(first[size_t(i)].position, i + 2);
    }
    ListRecords thirty = ListRecords::named(30);
    const auto two = named(run(thirty, s));
    ASSERT_EQ(two.size(), 30u);
    EXPECT_EQ(two[27].page, 1);
    EXPECT_EQ(two[27].position, 29);
    EXPECT_EQ(two[28].page, 2);
    EXPECT_EQ(two[28].position, 2) << "the second sheet skips positions 0 and 1 again";
    EXPECT_EQ(two[29].position, 3);
}

TEST_F(LabelLoop, CopiesFillConsecutivePositionsAndCountersAdvanceForEach) {
    LabelJobSettings s;
    s.sheet = sheet5160();
    s.copies = 3;
    ListRecords two = ListRecords::named(2);
    const auto drawn = run(two, s);
    QStringList texts;
    QList<int> positions;
    for (const Drawn& d : drawn) {
        texts << d.text;
        positions << d.position;
    }
    EXPECT_EQ(texts, QStringList({"R1", "#1", "R1", "#2", "R1", "#3", "R2", "#4", "R2", "#5", "R2", "#6"}));
    EXPECT_EQ(positions, QList<int>({0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5}));
}

TEST_F(LabelLoop, MiddleGapsMoveTheSecondHalfOfTheSheet) {
    const struct {
        int across, down;
        double gapX, gapY;
        QList<double> columnX;  // left edge of each column
        QList<double> rowY;     // top of each row
    } cases[] = {
        {4, 2, 0.25, 0, {0.188, 2.938, 5.938, 8.688}, {0.5, 1.5}},
        {3, 2, 0.25, 0, {0.188, 3.188, 5.938}, {0.5, 1.5}},
        {1, 4, 0, 0.5, {0.188}, {0.5, 1.5, 3.0, 4.0}},
        {3, 3, 0, 0.5, {0.188, 2.938, 5.688}, {0.5, 2.0, 3.0}},
    };
    for (const auto& c : cases) {
        LabelJobSettings s;
        s.sheet = sheet5160();
        s.sheet.across = c.across;
        s.sheet.down = c.down;
        s.sheet.midExtraX = c.gapX;
        s.sheet.midExtraY = c.gapY;
        ListRecords records = ListRecords::named(c.across * c.down);
        const auto drawn = named(run(records, s));
        ASSERT_EQ(drawn.size(), size_t(c.across * c.down));
        for (int row = 0; row < c.down; ++row)
            for (int col = 0; col < c.across; ++col) {
                const Drawn& d = drawn[size_t(row * c.across + col)];
                EXPECT_NEAR(d.at.x(), c.columnX[col], 1e-9) << c.across << " across, column " << col;
                EXPECT_NEAR(d.at.y(), c.rowY[row], 1e-9) << c.down << " down, row " << row;
            }
    }
}

TEST_F(LabelLoop, PresortPackagesStartWithASeparatorLabel) {
    QList<QHash<QString, QString>> rows;
    for (int i = 0; i < 10; ++i)
        rows.push_back({{"LNAME", QStringLiteral("A%1").arg(i)}, {"ZIP", "12345-6789"}});
    rows.push_back({{"LNAME", "B"}, {"ZIP", "12399"}});
    rows.push_back({{"LNAME", "C"}, {"ZIP", "99501"}});
    ListRecords records(rows);
    LabelJobSettings s;
    s.sheet = sheet5160();
    s.presort = true;
    s.presortLines = QStringList{"** 5-digit 12345", "12345", "** Unknown", "12399", "55555", "99501"};
    const auto drawn = named(run(records, s));
    QStringList texts;
    for (const Drawn& d : drawn)
        texts << d.text;
    EXPECT_EQ(texts, QStringList({"** 5-digit 12345", "A0", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9",
                                  "** Unknown", "B", "C"}))
        << "a key no record has (55555) is passed over";
    // The separator: 0.15 in from the label's left edge, a third of the pitch below its top.
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0].position, 0);
    EXPECT_EQ(drawn[1].position, 1) << "the separator takes a position but no record";
    EXPECT_EQ(drawn[11].position, 11);
}

TEST_F(LabelLoop, SeparatorTextIsEightPointArialOffTheLabelCorner) {
    ListRecords records({{{"LNAME", "A"}, {"ZIP", "12345"}}});
    LabelJobSettings s;
    s.sheet = sheet5160();
    s.presort = true;
    s.presortLines = QStringList{"** Unknown", "12345"};
    surface.Records = &records;
    surface.SetPrinting(true);
    LabelJob job(surface, records, s);
    RecordingCanvas canvas;
    Go go;
    canvas.OnPrint = [&](TBaseReport& r) { job.print(r, go); };
    EXPECT_TRUE(canvas.Execute().ok());
    const auto texts = canvas.all<TextRectOp>();
    ASSERT_FALSE(texts.empty());
    const TextRectOp& sep = texts.front();
    EXPECT_EQ(sep.text, QStringLiteral("** Unknown"));
    EXPECT_EQ(sep.font.name, QStringLiteral("Arial"));
    EXPECT_EQ(sep.font.size, 8);
    EXPECT_NEAR(sep.x, 0.188 + 0.15, 1e-9);
    EXPECT_NEAR(sep.y, 0.5 + 1.0 / 3, 1e-9);
    EXPECT_NEAR(sep.x2 - sep.x1, 2.75, 1e-9) << "the separator may use the whole pitch";
    EXPECT_EQ(job.separators(), 1);
    EXPECT_EQ(job.labels(), 1);
}

TEST_F(LabelLoop, EndsWhenToldToStopOrWhenNothingCanBePrinted) {
    LabelJobSettings s;
    s.sheet = sheet5160();
    ListRecords many = ListRecords::named(100);
    Go stopAfterFour;
    stopAfterFour.left = 4;
    EXPECT_EQ(named(run(many, s, stopAfterFour)).size(), 4u);

    s.mask.setAll(false);
    EXPECT_FALSE(LabelJob::printable(s.sheet, s.mask));
    ListRecords again = ListRecords::named(3);
    EXPECT_TRUE(run(again, s).empty()) << "every position off: nothing, rather than sheets without end";
    s.mask.setAll(true);
    s.sheet.across = 0;
    EXPECT_FALSE(LabelJob::printable(s.sheet, s.mask));
}
