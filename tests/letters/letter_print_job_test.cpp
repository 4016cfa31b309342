// The print run without a window: one merged letter per record and copy, page by page,
// on a canvas that keeps what was drawn; the record scope and what it puts back.
#include "letters/letter_print_job.h"
#include "letters/letter_run.h"
#include "letters_fixture.h"

#include "scripted_dialog_service.h"
#include "tests/print/recording_canvas.h"

#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::letters;
using namespace qorvel::print;

namespace {

class LetterPrintJobTest : public testing::Test {
protected:
    void SetUp() override {
        for (const char* last : {"Baker", "Adams", "Clark"})
            home.add({{"LNAME", last}, {"FNAME", QString(last).left(1) + "nn"}});
        letter.loadRtf(twoPageLetter());
    }

    struct Run {
        std::vector<QStringList> pages;  // the texts drawn on each page
        int jobPages = 0, letters = 0;
    };
    Run print(int copies, bool onlyCurrent, const LetterPrintJob::Hooks& hooks = {}) {
        RecordingCanvas canvas;
        LetterPrintJob job(home.addresses, letter, copies, onlyCurrent);
        canvas.OnPrint = [&](TBaseReport& c) { job.print(c, hooks); };
        EXPECT_TRUE(canvas.Execute());
        EXPECT_TRUE(canvas.errors.isEmpty()) << canvas.errors.join("; ").toStdString();
        Run r;
        for (const RecordingCanvas::Page& p : canvas.pages) {
            QStringList texts;
            for (const auto& op : p.ops)
                if (const auto* t = std::get_if<TextOp>(&op))
                    texts << t->text;
            r.pages.push_back(texts);
        }
        r.jobPages = job.pages();
        r.letters = job.letters();
        return r;
    }
    static QString joined(const QStringList& words) { return words.join(' '); }

    LettersHome home;
    ScriptedDialogService dialogs;
    rtf::RichDocument letter;
};

TEST_F(LetterPrintJobTest, EveryRecordGetsItsOwnLetterOnItsOwnPages) {
    home.addresses.first();
    const Run r = print(1, false);
    ASSERT_EQ(r.pages.size(), 6u);
    EXPECT_EQ(r.jobPages, 6);
    EXPECT_EQ(r.letters, 3);
    const char* names[] = {"Ann Adams", "Bnn Baker", "Cnn Clark"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_TRUE(joined(r.pages[2 * i]).startsWith(QString("Dear %1,").arg(names[i])));
        EXPECT_FALSE(joined(r.pages[2 * i]).contains("Page two"));
        EXPECT_EQ(joined(r.pages[2 * i + 1]), QString("Page two for %1").arg(names[i]));
    }
}

TEST_F(LetterPrintJobTest, CopiesOfTheCurrentRecordOnly) {
    home.addresses.first();
    home.addresses.next();  // Baker
    Run r = print(3, true);
    ASSERT_EQ(r.pages.size(), 6u);
    EXPECT_EQ(r.jobPages, 6);
    EXPECT_EQ(r.letters, 3);
    for (size_t i = 0; i < 6; i += 2) {
        EXPECT_TRUE(joined(r.pages[i]).startsWith("Dear Bnn Baker,"));
        EXPECT_EQ(joined(r.pages[i + 1]), "Page two for Bnn Baker");
    }
    // Next pressed on the last record leaves it current, and it is printed.
    home.addresses.last();
    EXPECT_FALSE(home.addresses.next());
    r = print(1, true);
    ASSERT_EQ(r.pages.size(), 2u);
    EXPECT_TRUE(joined(r.pages[0]).startsWith("Dear Cnn Clark,"));
}

TEST_F(LetterPrintJobTest, TextStandsWithinTheLettersMargins) {
    letter.loadRtf(letterRtf("[First]\\par").replace("\\margl1440", "\\margl2880").replace("\\margt1440", "\\margt2160"));
    home.addresses.first();
    RecordingCanvas canvas;
    LetterPrintJob job(home.addresses, letter, 1, true);
    canvas.OnPrint = [&](TBaseReport& c) { job.print(c); };
    ASSERT_TRUE(canvas.Execute());
    const std::vector<TextOp> texts = canvas.all<TextOp>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Ann");
    EXPECT_NEAR(texts[0].x, 2.0, 0.01);
    EXPECT_GT(texts[0].y, 1.5);  // the baseline, a line below the top margin
    EXPECT_LT(texts[0].y, 1.75);
}

TEST_F(LetterPrintJobTest, StopsBetweenRecordsWhenAsked) {
    home.addresses.first();
    QList<int> progress;
    LetterPrintJob::Hooks hooks;
    hooks.progress = [&](int pages) { progress << pages; };
    hooks.shouldEnd = [&] { return progress.size() == 2; };
    const Run r = print(1, false, hooks);
    EXPECT_EQ(r.pages.size(), 4u);  // two whole letters, no page begun for a third
    EXPECT_EQ(r.letters, 2);
    EXPECT_EQ(progress, (QList<int>{2, 4, 4}));
}

TEST_F(LetterPrintJobTest, ARecordThatCannotBeReadEndsTheRunWithTheTablesMessage) {
    for (int i = 0; i < 300; ++i)
        home.add({{"LNAME", QString("Name%1").arg(i, 3, 10, QChar('0'))}});
    home.reopen();
    LetterPrintJob::Hooks hooks;
    hooks.progress = [&](int) { home.damageIndex(); };
    RecordingCanvas canvas;
    LetterPrintJob job(home.addresses, letter, 1, false);
    canvas.OnPrint = [&](TBaseReport& c) { job.print(c, hooks); };
    try {
        canvas.Execute();
        FAIL() << "the run passed for complete after " << job.letters() << " letters";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromLocal8Bit(e.what()).contains("add0001.CDX")) << e.what();
    }
    EXPECT_TRUE(canvas.Aborted());
    EXPECT_GT(job.letters(), 0);
    EXPECT_LT(job.letters(), 303);
}

TEST_F(LetterPrintJobTest, TheScopePicksTheRecordsAndEverythingIsPutBack) {
    home.add({{"LNAME", "Gone"}, {"FNAME", "Del"}});
    ASSERT_TRUE(home.addresses.seek("GONE"));
    ASSERT_TRUE(home.addresses.edit() && home.addresses.setLogical("ISDEL", true) && home.addresses.post());
    const QString filter = "UPPER(LNAME)>=\"B\".and. !ISDEL";
    const struct {
        RecordScope scope;
        bool startFromCurrent;
        const char* current;  // the record current before
        const char* printed;
        bool outOfRange;
    } cases[] = {
        {RecordScope::AllRecords, false, "Clark", "Adams Baker Clark", false},
        {RecordScope::MatchingFilter, false, "Clark", "Baker Clark", false},
        {RecordScope::CurrentRecord, false, "Clark", "Clark", false},
        {RecordScope::AllRecords, true, "Baker", "Baker Clark", false},
        {RecordScope::MatchingFilter, true, "Clark", "Clark", false},
        {RecordScope::CurrentRecord, true, "Baker", "Baker", false},
    };
    letter.loadRtf(letterRtf("[Last]\\par"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printed);
        ASSERT_TRUE(home.addresses.setQuery(filter));
        ASSERT_TRUE(home.addresses.seek(QString(c.current).toUpper()));
        const uint32_t before = home.addresses.recNo();
        Run r;
        {
            ScopedRun run(home.addresses, {c.scope, c.startFromCurrent});
            r = print(1, run.onlyCurrentRecord());
        }
        QStringList printed;
        for (const QStringList& page : r.pages)
            printed << page;
        EXPECT_EQ(printed.join(' '), c.printed);
        EXPECT_EQ(home.addresses.query(), filter);
        EXPECT_EQ(home.addresses.recNo(), before);
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(LetterPrintJobTest, AStartOutsideTheScopeSaysSoAndStartsAtTheFirst) {
    // "Adams" is current; the filter in force shows only B and later.
    home.addresses.first();
    const uint32_t adams = home.addresses.recNo();
    ASSERT_TRUE(home.addresses.setQuery("UPPER(LNAME)>=\"B\".and. !ISDEL"));
    {
        // The main window keeps its record even where the condition hides it.
        home.addresses.table()->goTo(adams);
        ScopedRun run(home.addresses, {RecordScope::MatchingFilter, true});
        EXPECT_EQ(dialogs.lastText(), "Current record is out of range. Starting with first record");
        EXPECT_EQ(home.addresses.text("LNAME"), "Baker");
    }
}

}  // namespace
