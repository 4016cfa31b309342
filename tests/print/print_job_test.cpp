// Print jobs apart from windows: run on a recording canvas, and printed in batch
// into a PDF file or on a named printer.
#include "data/address_list.h"
#include "data/batch_run.h"
#include "print/batch_print.h"
#include "print/print_job.h"
#include "print/printer_device.h"
#include "recording_canvas.h"

#include "fake_printers.h"
#include "scripted_dialog_service.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <stdexcept>

using namespace qorvel;
using namespace qorvel::print;

namespace {

// One page per name, until told to stop; throws on the name "fail", and on
// "interrupt" the process gets Ctrl+C.
struct NamesJob final : PrintJob {
    QStringList names;
    QString title() const override { return QStringLiteral("Names"); }
    void print(TBaseReport& r, JobControl& control) override {
        for (int i = 0; i < names.size(); ++i) {
            if (!control.carryOn())
                return;
            if (names[i] == "fail")
                throw std::runtime_error("The label layout cannot be read.");
            if (names[i] == "interrupt")
                std::raise(SIGINT);
            if (i > 0)
                r.NewPage();
            r.PrintLn(names[i]);
        }
    }
};

struct Countdown final : JobControl {
    int left;
    explicit Countdown(int n) : left(n) {}
    bool carryOn() override { return left-- > 0; }
};

TEST(PrintJob, RunsOnACanvasUntilToldToStop) {
    NamesJob job;
    job.names = {"Ann", "Bo", "Cy"};
    RecordingCanvas canvas;
    Countdown all(10);
    ASSERT_TRUE(runPrintJob(job, canvas, all));
    EXPECT_EQ(canvas.pages.size(), 3u);
    EXPECT_EQ(canvas.Title, "Names");
    Countdown two(2);
    ASSERT_TRUE(runPrintJob(job, canvas, two));
    EXPECT_EQ(canvas.pages.size(), 3u + 2u);
}

TEST(PrintJob, AnErrorWhileDrawingFailsTheJobWithItsText) {
    NamesJob job;
    job.names = {"Ann", "fail", "Cy"};
    RecordingCanvas canvas;
    Countdown all(10);
    const Status ran = runPrintJob(job, canvas, all);
    EXPECT_FALSE(ran);
    EXPECT_EQ(ran.message(), "The label layout cannot be read.");
    EXPECT_TRUE(canvas.Failed());
}

class BatchPrintTest : public ::testing::Test {
protected:
    void SetUp() override { none.install(); }
    BatchRun run(const QStringList& args) {
        const Result<BatchOptions> options = parseBatchOptions(args);
        EXPECT_TRUE(options) << options.message().toStdString();
        return BatchRun(*options, {}, list);
    }
    RealPrintersAfterTest restore;
    FakePrinters none;
    ScriptedDialogService dialogs;
    QTemporaryDir dir;
    AddressList list;
    NamesJob job;
};

TEST_F(BatchPrintTest, WritesThePdfItIsGiven) {
    job.names = {"Ann", "Bo"};
    const QString pdf = dir.filePath("names.pdf");
    BatchRun batch = run({"--pdf", pdf});
    ASSERT_TRUE(printInBatch(job, batch, PrinterDevice::shared()));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF-"));
    EXPECT_TRUE(dialogs.shown.empty()) << "nobody is asked anything";
}

TEST_F(BatchPrintTest, RefusesWhatItCannotDoAlone) {
    job.names = {"Ann"};
    struct Case {
        QStringList args;
        const char* says;
    } cases[] = {
        {{"--printer", "Basement"}, "There is no printer named Basement. The printers are:\n  PDF file on file"},
        {{}, "The PDF printer needs the file to write: give --pdf FILE."},
    };
    for (const Case& c : cases) {
        BatchRun batch = run(c.args);
        const Status printed = printInBatch(job, batch, PrinterDevice::shared());
        EXPECT_FALSE(printed);
        EXPECT_EQ(printed.message(), c.says);
    }
    // A job that fails leaves no file behind.
    job.names = {"Ann", "fail"};
    const QString pdf = dir.filePath("failed.pdf");
    BatchRun batch = run({"--pdf", pdf});
    EXPECT_EQ(printInBatch(job, batch, PrinterDevice::shared()).message(), "The label layout cannot be read.");
    EXPECT_FALSE(QFile::exists(pdf));
    // Nor does one stopped with Ctrl+C; the program's own handling comes back afterwards.
    job.names = {"Ann", "interrupt", "Bo", "Cy"};
    const QString stopped = dir.filePath("stopped.pdf");
    BatchRun interrupted = run({"--pdf", stopped});
    EXPECT_EQ(printInBatch(job, interrupted, PrinterDevice::shared()).message(), "Interrupted; nothing was printed.");
    EXPECT_FALSE(QFile::exists(stopped));
    EXPECT_EQ(std::signal(SIGINT, SIG_DFL), SIG_DFL);
}

}  // namespace
