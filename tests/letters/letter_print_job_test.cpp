// The print run without a window: one merged letter per record and copy, page by page,
// on a canvas that keeps what was drawn; the record scope and what it puts back.
#include "letters/letter_print_job.h"
#include "letters_fixture.h"

#include "scripted_dialog_service.h"
#include "tests/print/recording_canvas.h"

#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::letters;
using namespace qorvel::print;
using Choice = RecordScope::Choice;

namespace {

// Stops the job once `stop` says so; counts how often it was asked.
struct StopWhen final : JobControl {
    std::function<bool(int asked)> stop;
    int asked = 0;
    bool carryOn() override { return !(stop && stop(++asked)); }
};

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
    Run print(int copies, RecordScope scope, StopWhen control = {}) {
        RecordingCanvas canvas;
        LetterPrintJob job(home.list, scope, copies);
        job.Template().copyFrom(letter);
        EXPECT_TRUE(runPrintJob(job, canvas, control));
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
    const Run r = print(1, {Choice::AllRecords, false});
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
    Run r = print(3, {Choice::CurrentRecord, false});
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
    r = print(1, {Choice::CurrentRecord, false});
    ASSERT_EQ(r.pages.size(), 2u);
    EXPECT_TRUE(joined(r.pages[0]).startsWith("Dear Cnn Clark,"));
}

TEST_F(LetterPrintJobTest, TextStandsWithinTheLettersMargins) {
    letter.loadRtf(letterRtf("[First]\\par").replace("\\margl1440", "\\margl2880").replace("\\margt1440", "\\margt2160"));
    home.addresses.first();
    RecordingCanvas canvas;
    LetterPrintJob job(home.list, {Choice::CurrentRecord, false}, 1);
    job.Template().copyFrom(letter);
    StopWhen control;
    ASSERT_TRUE(runPrintJob(job, canvas, control));
    const std::vector<TextOp> texts = canvas.all<TextOp>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Ann");
    EXPECT_NEAR(texts[0].x, 2.0, 0.01);
    EXPECT_GT(texts[0].y, 1.5);  // the baseline, a line below the top margin
    EXPECT_LT(texts[0].y, 1.75);
}

TEST_F(LetterPrintJobTest, StopsBetweenRecordsWhenAsked) {
    home.addresses.first();
    StopWhen control;
    control.stop = [](int asked) { return asked == 2; };
    const Run r = print(1, {Choice::AllRecords, false}, control);
    EXPECT_EQ(r.pages.size(), 4u);  // two whole letters, no page begun for a third
    EXPECT_EQ(r.letters, 2);
}

TEST_F(LetterPrintJobTest, ARecordThatCannotBeReadEndsTheRunWithTheTablesMessage) {
    for (int i = 0; i < 300; ++i)
        home.add({{"LNAME", QString("Name%1").arg(i, 3, 10, QChar('0'))}});
    home.reopen();
    StopWhen control;
    control.stop = [&](int) {
        home.damageIndex();
        return false;
    };
    RecordingCanvas canvas;
    LetterPrintJob job(home.list, {Choice::AllRecords, false}, 1);
    job.Template().copyFrom(letter);
    const Status ran = runPrintJob(job, canvas, control);
    ASSERT_FALSE(ran) << "the run passed for complete after " << job.letters() << " letters";
    EXPECT_TRUE(ran.message().contains("add0001.CDX")) << ran.message().toStdString();
    EXPECT_TRUE(canvas.Aborted());
    EXPECT_GT(job.letters(), 0);
    EXPECT_LT(job.letters(), 303);
}

TEST_F(LetterPrintJobTest, TheScopePicksTheRecordsAndEverythingIsPutBack) {
    home.add({{"LNAME", "Gone"}, {"FNAME", "Del"}});
    ASSERT_TRUE(home.addresses.seek("GONE"));
    ASSERT_TRUE(home.addresses.edit() && home.addresses.setLogical("ISDEL", true) && home.addresses.post());
    home.filterLastNames(">=B");
    const QString condition = home.addresses.query();
    const struct {
        Choice choice;
        bool startFromCurrent;
        const char* current;  // the record current before
        const char* printed;
    } cases[] = {
        {Choice::AllRecords, false, "Clark", "Adams Baker Clark"},
        {Choice::MatchingFilter, false, "Clark", "Baker Clark"},
        {Choice::CurrentRecord, false, "Clark", "Clark"},
        {Choice::AllRecords, true, "Baker", "Baker Clark"},
        {Choice::MatchingFilter, true, "Clark", "Clark"},
        {Choice::CurrentRecord, true, "Baker", "Baker"},
    };
    letter.loadRtf(letterRtf("[Last]\\par"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printed);
        ASSERT_TRUE(home.addresses.seek(QString(c.current).toUpper()));
        const uint32_t before = home.addresses.recNo();
        const Run r = print(1, {c.choice, c.startFromCurrent});
        QStringList printed;
        for (const QStringList& page : r.pages)
            printed << page;
        EXPECT_EQ(printed.join(' '), c.printed);
        EXPECT_EQ(home.addresses.query(), condition);
        EXPECT_EQ(home.addresses.recNo(), before);
    }
}

TEST_F(LetterPrintJobTest, AStartOutsideTheScopeStartsAtTheFirst) {
    home.addresses.first();
    const uint32_t adams = home.addresses.recNo();
    home.filterLastNames(">=B");
    letter.loadRtf(letterRtf("[Last]\\par"));
    const struct {
        const char* current;
        bool moved;
        const char* first;
    } cases[] = {{"Adams", true, "Baker"}, {"Clark", false, "Clark"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        // The main window keeps its record even where the condition hides it.
        if (QString(c.current) == "Adams")
            home.addresses.table()->goTo(adams);
        else
            ASSERT_TRUE(home.addresses.seek("CLARK"));
        LetterPrintJob job(home.list, {Choice::MatchingFilter, true}, 1);
        job.Template().copyFrom(letter);
        ASSERT_TRUE(job.start());
        EXPECT_EQ(job.startMoved(), c.moved);
        EXPECT_EQ(home.addresses.text("LNAME"), c.first);
    }
}

TEST_F(LetterPrintJobTest, MarginsThatLeaveNoRoomForTheTextAreRefused) {
    const struct {
        const char* margins;  // in twips: left, right, top, bottom on a US Letter page
        bool refused;
    } cases[] = {
        {"\\margl1440\\margr1440\\margt1440\\margb1440", false},
        {"\\margl6000\\margr6000\\margt1440\\margb1440", true},   // wider than the page
        {"\\margl5760\\margr5760\\margt1440\\margb1440", false},  // half an inch left
        {"\\margl5800\\margr5760\\margt1440\\margb1440", true},
        {"\\margl1440\\margr1440\\margt8000\\margb7500", true},    // no height
    };
    home.addresses.first();
    const uint32_t before = home.addresses.recNo();
    const QString condition = home.addresses.query();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.margins);
        QByteArray rtf = letterRtf("[Last]\\par");
        rtf.replace("\\margl1440\\margr1440\\margt1440\\margb1440", c.margins);
        LetterPrintJob job(home.list, {Choice::AllRecords, false}, 1);
        job.Template().loadRtf(rtf);
        const Status started = job.start();
        EXPECT_EQ(!started, c.refused);
        if (c.refused) {
            EXPECT_TRUE(started.message().startsWith("The margins of this letter leave too little room for its text"))
                << started.message().toStdString();
            EXPECT_EQ(home.addresses.recNo(), before);
            EXPECT_EQ(home.addresses.query(), condition);
        }
    }
    // Printed without a start, the refusal ends the run.
    LetterPrintJob job(home.list, {Choice::AllRecords, false}, 1);
    job.Template().loadRtf(letterRtf("[Last]\\par").replace("\\margl1440", "\\margl12000"));
    RecordingCanvas canvas;
    StopWhen control;
    const Status ran = runPrintJob(job, canvas, control);
    EXPECT_FALSE(ran);
    EXPECT_EQ(job.pages(), 0);
}

}  // namespace
