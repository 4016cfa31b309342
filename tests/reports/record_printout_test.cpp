// The record printout on a recording canvas, and both batch commands of the counts wing
// (`qorvel print zip-counts`, `qorvel print records`) writing PDF files.
#include "app/command_line.h"
#include "data/address_list.h"
#include "data/dataset.h"
#include "data/stored_date.h"
#include "data/wing_registry.h"
#include "print/print_job.h"
#include "reports/counts_wing.h"
#include "reports/record_printout.h"

#include "../print/fake_printers.h"
#include "../print/recording_canvas.h"
#include "address_fixture.h"
#include "scripted_dialog_service.h"
#include "temp_home.h"

#include <QDate>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::print;
using namespace qorvel::reports;

namespace {

struct Always final : JobControl {
    bool carryOn() override { return true; }
};

// Three people; the second (current after set-up) has every field filled and the memo given.
class RecordPrintoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        setShortDatePattern("MM/dd/yyyy");
        path = makeAddressTable(home, "ADD0001", {{"Adams"}, {"Baker"}, {"Clark"}});
        ASSERT_TRUE(list.OpenQVWDBF(path));
        ASSERT_TRUE(t().goToRecord(2));
    }
    Dataset& t() { return list.dataset(); }
    void fillEveryField(const QString& memo) {
        ASSERT_TRUE(t().edit());
        for (const PrintoutField& f : printoutFields()) {
            const QString field = QLatin1String(f.field);
            if (field == "MEMO")
                ASSERT_TRUE(t().setMemo(field, memo));
            else if (field == "DATE")
                ASSERT_TRUE(t().setText(field, "20261208"));
            else
                ASSERT_TRUE(t().setText(field, "v-" + field.toLower()));
        }
        ASSERT_TRUE(t().post());
    }
    RecordingCanvas& print(PrintoutChoices choices) {
        RecordPrintoutJob job(t(), choices);
        Always always;
        const Status ran = runPrintJob(job, canvas, always);
        EXPECT_TRUE(ran) << ran.message().toStdString();
        EXPECT_EQ(job.printed(), 1);
        return canvas;
    }
    static PrintoutChoices all() { return PrintoutChoices().set(); }

    TempHome home;
    QString path;
    AddressList list;
    RecordingCanvas canvas;
};

bool isRule(const LineOp& l) { return l.y1 == l.y2 && l.x1 == 1.0 && l.x2 == 7.5; }

std::vector<double> rulesOf(const RecordingCanvas::Page& page) {
    std::vector<double> out;
    for (const DrawOp& op : page.ops)
        if (const auto* l = std::get_if<LineOp>(&op); l && isRule(*l))
            out.push_back(l->y1);
    return out;
}

QStringList textsOf(const RecordingCanvas::Page& page) {
    QStringList out;
    for (const DrawOp& op : page.ops)
        if (const auto* t = std::get_if<TextOp>(&op))
            out << t->text;
    return out;
}

TEST_F(RecordPrintoutTest, EveryFieldLabelledThenALongMemoOverSeveralPages) {
    // Paragraphs of several lengths, an empty line among them, and one word too long for a line.
    QStringList paragraphs;
    for (int i = 1; i <= 45; ++i)
        paragraphs << QString("Call %1: %2").arg(i).arg(QString("spoke about the spring mailing ").repeated(i % 7 + 1));
    paragraphs.insert(3, QString());
    paragraphs << QString("x").repeated(200);
    const QString memo = paragraphs.join("\r\n");
    fillEveryField(memo);
    print(all());
    const auto& pages = canvas.pages;
    ASSERT_GE(pages.size(), 2u);

    const QString today = QDate::currentDate().toString("MM/dd/yyyy");
    QStringList labels, memoText;
    for (size_t p = 0; p < pages.size(); ++p) {
        const QStringList texts = textsOf(pages[p]);
        ASSERT_GE(texts.size(), 2);
        EXPECT_EQ(texts.mid(0, 2), (QStringList{QString("Page %1").arg(p + 1), today}));
        const std::vector<double> rules = rulesOf(pages[p]);
        // Above and below the text; on the first page also the one that sets the memo off.
        ASSERT_EQ(rules.size(), p == 0 ? 3u : 2u);
        EXPECT_EQ(rules[0], 1.0);
        EXPECT_EQ(rules[1], 10.0);

        double labelY = -1;
        for (const DrawOp& op : pages[p].ops) {
            const auto* t = std::get_if<TextOp>(&op);
            if (!t || t->y < 1.0)
                continue;
            EXPECT_LE(t->y, 10.0) << t->text.toStdString();
            if (t->font.bold) {
                EXPECT_EQ(p, 0u);
                EXPECT_NEAR(t->x, 1.02, 1e-6);
                labels << t->text;
                labelY = t->y;
            } else if (t->font.italic) {
                EXPECT_NEAR(t->x, 1.02, 1e-6);
                EXPECT_GT(t->y, p == 0 ? rules[2] : 1.0) << "memo lines come under the rule";
                // No line runs past the page's right margin (the long word is cut where it must).
                canvas.SetFont("Times", 10);
                canvas.SetFontItalic(true);
                QString shown = t->text;
                while (shown.endsWith(' '))
                    shown.chop(1);
                EXPECT_LE(canvas.TextWidth(shown), 6.5 - 0.04 + 1e-6) << t->text.toStdString();
                memoText << t->text;
            } else {
                EXPECT_NEAR(t->x, 1.02 + 1.25, 1e-6) << "a value follows its label";
                EXPECT_EQ(t->y, labelY);
                const QString field = QLatin1String(printoutFields()[size_t(labels.size() - 1)].field);
                EXPECT_EQ(t->text, field == "DATE" ? "12/08/2026" : this->t().text(field));
                EXPECT_FALSE(t->text.isEmpty());
            }
        }
    }
    QStringList wantedLabels;
    for (int i = 0; i < kMemoChoice; ++i)
        wantedLabels << QLatin1String(printoutFields()[size_t(i)].label);
    EXPECT_EQ(labels, wantedLabels);
    EXPECT_EQ(labels.mid(9, 2), (QStringList{"State", "Zip/Postal"}));
    // Nothing of the memo is lost at the line or page breaks.
    EXPECT_EQ(memoText.join("").remove(' '), QString(memo).remove(' ').remove("\r\n"));
}

TEST_F(RecordPrintoutTest, WhatPrintsWhenLittleIsChosenOrTheMemoIsEmpty) {
    struct Case {
        const char* what;
        QString memo;
        const char* fields;
        QStringList texts;  // after the page header
    } cases[] = {
        {"no field chosen", "A memo.", "", {}},
        {"an empty memo prints no rule", "", "Last,Memo", {"Last", "v-lname"}},
        {"a memo of one blank line counts as none", "   ", "Memo,Last", {"Last", "v-lname"}},
        {"a short memo", "Met at the fair.", "memo", {"Met at the fair."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        canvas.pages.clear();
        fillEveryField(c.memo);
        const Result<PrintoutChoices> chosen = parsePrintoutChoices(c.fields);
        ASSERT_TRUE(chosen);
        print(*chosen);
        ASSERT_EQ(canvas.pages.size(), 1u);
        EXPECT_EQ(textsOf(canvas.pages[0]).mid(2), c.texts);
        EXPECT_EQ(rulesOf(canvas.pages[0]).size(), chosen->test(kMemoChoice) && c.memo.trimmed().size() ? 3u : 2u);
    }
}

TEST_F(RecordPrintoutTest, PrintsTheCurrentRecordOnly) {
    print(*parsePrintoutChoices("Last"));
    ASSERT_EQ(canvas.pages.size(), 1u);
    EXPECT_EQ(textsOf(canvas.pages[0]).mid(2), (QStringList{"Last", "Baker"}));
    EXPECT_EQ(t().recNo(), 2u);
}

TEST(RecordPrintoutChoices, AreNamedAsTheirBoxes) {
    const Result<PrintoutChoices> some = parsePrintoutChoices(" last,Zip/Postal Code , MEMO,");
    ASSERT_TRUE(some);
    EXPECT_EQ(some->count(), 3u);
    EXPECT_TRUE(some->test(1) && some->test(10) && some->test(kMemoChoice));
    const Result<PrintoutChoices> wrong = parsePrintoutChoices("Last,Nickname");
    ASSERT_FALSE(wrong);
    EXPECT_TRUE(wrong.message().startsWith("There is no field \"Nickname\" to print. The fields are: Prefix, Last,"));
}

// --- Batch ---------------------------------------------------------------------------------

QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

class CountsBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        none.install();
        registerCountsWing(registry);
        std::vector<FixturePerson> people = {{"Adams"}, {"Baker"}, {"Clark"}, {"Dunn"}};
        const char* zips[] = {"02134", "02134-1234", "SW1A 1AA", nullptr};
        for (size_t i = 0; i < people.size(); ++i)
            people[i].zip = zips[i];
        table = makeAddressTable(home, "ADD0001", people);
    }
    int runCommand(QStringList args) {
        args << "--table" << table;
        const CommandLine routed = routeCommandLine(args, registry);
        EXPECT_EQ(routed.kind, CommandLine::Kind::Subcommand) << routed.text.toStdString();
        return routed.kind == CommandLine::Kind::Subcommand ? runSubcommand(routed) : -1;
    }
    RealPrintersAfterTest restore;
    FakePrinters none;
    ScriptedDialogService dialogs;
    TempHome home;
    WingRegistry registry;
    QString table;
};

TEST_F(CountsBatchTest, PrintsTheCountsIntoAPdf) {
    const QString pdf = home.file("counts.pdf");
    ASSERT_EQ(runCommand({"print", "zip-counts", "--pdf", pdf}), 0);
    const QString text = run("pdftotext", {"-layout", pdf, "-"});
    if (text.isEmpty())
        GTEST_SKIP() << "pdftotext is missing";
    EXPECT_TRUE(text.contains("Zip Code Count Report"));
    EXPECT_TRUE(text.contains(QRegularExpression("02134\\s+2")));
    EXPECT_TRUE(text.contains(QRegularExpression("SW1A\\s+1")));
    EXPECT_TRUE(text.contains(QRegularExpression("BLANK\\s+1")));
    EXPECT_TRUE(text.contains("Page 1"));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(CountsBatchTest, PrintsEveryRecordOnPagesOfItsOwn) {
    const QString pdf = home.file("records.pdf");
    ASSERT_EQ(runCommand({"print", "records", "--fields", "Last,Zip/Postal Code", "--pdf", pdf}), 0);
    const QString info = run("pdfinfo", {pdf});
    if (info.isEmpty())
        GTEST_SKIP() << "pdfinfo is missing";
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+4\\n")));
    const QString text = run("pdftotext", {"-f", "3", "-l", "3", "-layout", pdf, "-"});
    EXPECT_TRUE(text.contains(QRegularExpression("Last\\s+Clark")));
    EXPECT_TRUE(text.contains(QRegularExpression("Zip/Postal\\s+SW1A 1AA")));
    EXPECT_FALSE(text.contains("Adams"));
}

TEST_F(CountsBatchTest, WrongArgumentsAreRefusedWithoutAFile) {
    const QString pdf = home.file("wrong.pdf");
    EXPECT_EQ(runCommand({"print", "records", "--fields", "Last,Nickname", "--pdf", pdf}), 2);
    EXPECT_EQ(runCommand({"print", "records", "--fields"}), 2);
    EXPECT_EQ(runCommand({"print", "zip-counts", "extra", "--pdf", pdf}), 2);
    EXPECT_FALSE(QFile::exists(pdf));
}

}  // namespace
