// Counting ZIP codes over an address table, and the report that prints the counts.
#include "data/address_list.h"
#include "data/dataset.h"
#include "print/print_job.h"
#include "reports/zip_counts.h"
#include "reports/zip_report.h"

#include "../print/recording_canvas.h"
#include "address_fixture.h"
#include "temp_home.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <random>
#include <string>

using namespace qorvel;
using namespace qorvel::print;
using namespace qorvel::reports;

namespace {

// A table of people with these ZIP values (nullptr: none), the deleted ones marked.
struct ZipTable {
    explicit ZipTable(const std::vector<std::string>& zips, const std::vector<bool>& deleted = {}) {
        std::vector<FixturePerson> people;
        for (size_t i = 0; i < zips.size(); ++i) {
            names.push_back("P" + std::to_string(100000 + (i * 7919) % 100000));  // not in record order
            FixturePerson p;
            p.last = names.back().c_str();
            p.zip = zips[i].c_str();
            p.deleted = i < deleted.size() && deleted[i];
            people.push_back(p);
        }
        const QString path = makeAddressTable(home, "ADD0001", people);
        EXPECT_TRUE(list.OpenQVWDBF(path));
        EXPECT_TRUE(list.isOpen());
    }
    Dataset& t() { return list.dataset(); }
    TempHome home;
    std::deque<std::string> names;
    AddressList list;
};

// The lines the count should give, made here the plain way: the code is the value's first
// five characters without trailing blanks, the same code in any letter case, shown as first
// met; five digits are a US code.
QStringList expectedLines(const std::vector<std::string>& zips, const std::vector<bool>& deleted = {}) {
    std::map<QString, std::pair<QString, int>> us, other;
    int blank = 0;
    for (size_t i = 0; i < zips.size(); ++i) {
        if (i < deleted.size() && deleted[i])
            continue;
        const QString code = QString::fromStdString(zips[i]).left(5).trimmed();
        if (code.isEmpty()) {
            ++blank;
            continue;
        }
        auto& tally = (QRegularExpression("^[0-9]{5}$").match(code).hasMatch() ? us : other)[code.toUpper()];
        if (tally.second++ == 0)
            tally.first = code;
    }
    // Counts stay under a thousand here, so no separator comes into it.
    auto line = [](const QString& code, int n) { return code.leftJustified(10) + QString::number(n); };
    QStringList out;
    for (const auto& [key, tally] : us)
        out << line(tally.first, tally.second);
    out << QString() << QString();
    for (const auto& [key, tally] : other)
        out << line(tally.first, tally.second);
    if (blank > 0)
        out << line("BLANK", blank);
    return out;
}

TEST(ZipCounts, MatchACountMadeIndependently) {
    // Blank, 5-digit, ZIP+4 and foreign codes, in mixed case; a deleted record is not counted.
    const std::vector<std::string> zips = {"02134",   "02134-1234", "",        "SW1A 1AA", "sw1a 2bb", "60601",
                                           "K1A 0B1", "",           "k1a 0b1", "1234",     "A1234",    "02134",
                                           "99999",   "00000",      "",        "SW1A",     "60601",    "77777"};
    const std::vector<bool> deleted(zips.size() - 1, false);
    std::vector<bool> withDeleted = deleted;
    withDeleted.push_back(true);
    ZipTable table(zips, withDeleted);
    const Result<ZipCounts> counts = countZipCodes(table.t());
    ASSERT_TRUE(counts) << counts.message().toStdString();
    EXPECT_EQ(counts->records, zips.size() - 1);
    EXPECT_EQ(counts->tallies.lines(), expectedLines(zips, withDeleted));
    // Spelled out once, so the rule above cannot drift with the code under test.
    EXPECT_EQ(counts->tallies.lines(),
              (QStringList{"00000     1", "02134     3", "60601     2", "99999     1", "", "", "1234      1",
                           "A1234     1", "K1A 0     2", "SW1A      3", "BLANK     3"}));
}

TEST(ZipCounts, ALargerRandomTableMatchesToo) {
    std::mt19937 random(21);
    const std::vector<std::string> pool = {"02134", "02134-5555", "10001", "K1A 0B1", "m5v 3l9", "", "90210-1",
                                           "3000",  "D-10115",    "75008", "ec1a 1bb", "EC1A 1BB"};
    std::vector<std::string> zips;
    for (int i = 0; i < 2500; ++i)
        zips.push_back(pool[random() % pool.size()]);
    ZipTable table(zips);
    int progressCalls = 0;
    const Result<ZipCounts> counts = countZipCodes(table.t(), [&](uint32_t, uint32_t done) {
        EXPECT_EQ(done % 100, 0u);
        ++progressCalls;
        return true;
    });
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->tallies.lines(), expectedLines(zips));
    EXPECT_EQ(progressCalls, 25);
}

TEST(ZipCounts, CountOnlyWhatTheMainWindowShowsAndPutTheTableBack) {
    std::vector<std::string> zips;
    for (int i = 0; i < 250; ++i)
        zips.push_back(i % 2 ? "02134" : "K1A 0B1");
    ZipTable table(zips);
    Dataset& t = table.t();
    // A condition that lets every other record through, the "Last Name" order, a record in the middle.
    ASSERT_TRUE(t.setQuery("!ISDEL .AND. LEFT(ZIP, 1) = '0'"));
    ASSERT_TRUE(t.goToRecord(100));
    const QString order = t.orderName();
    ASSERT_FALSE(order.isEmpty());

    const Result<ZipCounts> counts = countZipCodes(t);
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->tallies.lines(), (QStringList{"02134     125", "", ""}));
    EXPECT_EQ(t.orderName(), order);
    EXPECT_EQ(t.recNo(), 100u);
    EXPECT_EQ(t.query(), "!ISDEL .AND. LEFT(ZIP, 1) = '0'");

    // Cancelled part way: nothing comes back but the cancel, and the table is put back all the same.
    const Result<ZipCounts> stopped = countZipCodes(t, [](uint32_t, uint32_t) { return false; });
    EXPECT_FALSE(stopped);
    EXPECT_TRUE(stopped.message().isEmpty());
    EXPECT_EQ(t.orderName(), order);
    EXPECT_EQ(t.recNo(), 100u);
}

TEST(ZipCounts, WhichCodesAreUsCodes) {
    struct Case {
        const char* stored;
        const char* code;
        bool valid;
    } cases[] = {
        {"02134-1234", "02134", true}, {"02134", "02134", true}, {"9999Z", "9999Z", false},
        {"1234", "1234", false},       {"A1234", "A1234", false}, {"SW1A 1AA", "SW1A", false},
        {"0213A", "0213A", true},  // sorts inside the range and starts with a digit
        {"          ", "", false},     {" 2134", " 2134", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zipCodeOf(c.stored), c.code) << c.stored;
        EXPECT_EQ(isValidZipCode(zipCodeOf(c.stored)), c.valid) << c.stored;
    }
}

TEST(ZipCounts, CountsCarryTheThousandsSeparator) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(zipCountLine("02134", 1234), "02134     1,234");
    EXPECT_EQ(zipCountLine("BLANK", 3), "BLANK     3");
    EXPECT_EQ(zipCountLine("02134", 1000000), "02134     1,000,000");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(zipCountLine("02134", 1234), "02134     1.234");
    QLocale::setDefault(QLocale::c());
}

// --- The report ----------------------------------------------------------------------------

struct AllOfIt final : JobControl {
    int left = 1 << 30;
    bool carryOn() override { return left-- > 0; }
};

struct ReportRun {
    explicit ReportRun(const QStringList& lines, int units = 1 << 30) : job(lines) {
        control.left = units;
        EXPECT_TRUE(runPrintJob(job, canvas, control));
    }
    ZipReportJob job;
    RecordingCanvas canvas;
    AllOfIt control;
};

constexpr double kColumn = ZipReportJob::kColumnWidth;

// Which column of the frame an x falls in; -1 outside it.
int columnAt(double x) {
    const double k = (x - 0.5) / kColumn;
    return k < 0 || k >= 4 ? -1 : int(k);
}

TEST(ZipReport, FillsFourColumnsAPageInOrderThenBreaksThePage) {
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines << zipCountLine(QString::number(10000 + i), i + 1);
    lines.last() = zipCountLine("BLANK", 1000000);
    ReportRun run(lines);
    const auto& pages = run.canvas.pages;
    ASSERT_EQ(pages.size(), 2u);

    // The code cells, page by page and column by column, read back the lines in order;
    // every row sits in the frame and a column ends only when the next row would not fit.
    QStringList codes, counts;
    for (size_t p = 0; p < pages.size(); ++p) {
        int lastColumn = -1;
        double lastY = 0;
        std::vector<int> rowsPerColumn(4, 0);
        for (const DrawOp& op : pages[p].ops) {
            const auto* t = std::get_if<TextOp>(&op);
            if (!t || t->font.bold || t->text.startsWith("Page"))
                continue;
            const int column = columnAt(t->x);
            ASSERT_GE(column, 0) << t->x;
            const double inColumn = t->x - (0.5 + column * kColumn);
            // The code starts in its cell's margin; a long count may reach back into that cell.
            if (std::abs(inColumn - 0.05) < 1e-6) {
                EXPECT_GE(column, lastColumn);
                if (column != lastColumn) {
                    if (lastColumn >= 0) {
                        EXPECT_GT(lastY + 2 * run.canvas.LineHeight(), 10.0) << "column " << lastColumn << " ended early";
                    }
                    lastColumn = column;
                } else {
                    EXPECT_GT(t->y, lastY);
                }
                lastY = t->y;
                EXPECT_GT(t->y, 1.0);
                EXPECT_LE(t->y, 10.0);
                ++rowsPerColumn[size_t(column)];
                codes << t->text;
            } else {
                EXPECT_LT(inColumn, 1.25) << "the count sits in the second cell";
                EXPECT_GT(inColumn, 0.5);
                counts << t->text;
            }
        }
        if (p == 0) {
            EXPECT_EQ(rowsPerColumn[0], rowsPerColumn[3]) << "a full page has four full columns";
        }
    }
    QStringList wantedCodes, wantedCounts;
    for (const QString& l : lines) {
        wantedCodes << l.left(5);
        wantedCounts << l.mid(10);
    }
    EXPECT_EQ(codes, wantedCodes);
    EXPECT_EQ(counts, wantedCounts) << "a count of a million prints whole";

    // Each page has its title, its number and its frame with the three column rules.
    for (size_t p = 0; p < pages.size(); ++p) {
        QStringList texts;
        std::vector<double> rules;
        size_t lastFill = 0, firstRule = pages[p].ops.size();
        for (size_t i = 0; i < pages[p].ops.size(); ++i) {
            const DrawOp& op = pages[p].ops[i];
            if (const auto* f = std::get_if<ShapeOp>(&op); f && f->kind == ShapeKind::Fill)
                lastFill = i;
            if (std::holds_alternative<LineOp>(op))
                firstRule = std::min(firstRule, i);
            if (const auto* t = std::get_if<TextOp>(&op); t && (t->font.bold || t->text.startsWith("Page")))
                texts << t->text;
            if (const auto* l = std::get_if<LineOp>(&op); l && l->x1 == l->x2 && std::min(l->y1, l->y2) == 1.0 && std::max(l->y1, l->y2) == 10.0)
                rules.push_back(l->x1);
        }
        EXPECT_EQ(texts, (QStringList{"Zip Code Count Report", QString("Page %1").arg(p + 1)}));
        EXPECT_GT(firstRule, lastFill) << "the frame is drawn over the shaded rows, not under them";
        std::sort(rules.begin(), rules.end());
        ASSERT_EQ(rules.size(), 5u);
        for (int k = 0; k < 5; ++k)
            EXPECT_NEAR(rules[size_t(k)], k < 4 ? 0.5 + k * kColumn : 8.0, 1e-6);
    }
}

TEST(ZipReport, ShadesRowsOneThreeFiveOfEveryColumn) {
    QStringList lines;
    for (int i = 0; i < 230; ++i)
        lines << zipCountLine(QString::number(20000 + i), 1);
    ReportRun run(lines);
    // Shaded rows by column: the row number of each code within its column, and whether
    // a grey fill lies behind it.
    std::map<int, std::vector<bool>> shaded;
    for (const auto& page : run.canvas.pages) {
        std::vector<const ShapeOp*> fills;
        for (const DrawOp& op : page.ops) {
            if (const auto* s = std::get_if<ShapeOp>(&op); s && s->kind == ShapeKind::Fill)
                fills.push_back(s);
            const auto* t = std::get_if<TextOp>(&op);
            if (!t || t->font.bold || t->text.startsWith("Page") || t->text.size() != 5)
                continue;
            const int column = columnAt(t->x) + 4 * (page.info.number - 1);
            bool behind = false;
            for (const ShapeOp* f : fills)
                behind = behind || (f->x1 <= t->x && t->x <= f->x2 && f->y1 <= t->y && t->y <= f->y2);
            shaded[column].push_back(behind);
        }
    }
    ASSERT_GE(shaded.size(), 5u) << "the lines reach a second page";
    for (const auto& [column, rows] : shaded)
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i], i % 2 == 0) << "column " << column << " row " << i + 1;
}

TEST(ZipReport, StopsWhenTheRunIsStopped) {
    QStringList lines;
    for (int i = 0; i < 50; ++i)
        lines << zipCountLine(QString::number(30000 + i), 1);
    ReportRun run(lines, 10);
    int codes = 0;
    for (const auto& t : run.canvas.all<TextOp>())
        codes += !t.font.bold && !t.text.startsWith("Page") && t.text.size() == 5;
    EXPECT_EQ(codes, 11) << "the line drawn before the stop is asked about stays";
}

}  // namespace
