// Merging and printing form letters: 10,000 one-page letters (a real letter written by
// another word processor, nine merge fields) merged with 10,000 records and written as
// one PDF, as "qorvel print letters" does. Reports the peak memory of the process.
#include "bench_data.h"

#include "data/address_list.h"
#include "data/program_directory.h"
#include "letters/letter_print_job.h"
#include "letters/letter_table.h"
#include "print/printer_device.h"
#include "print/report_printer.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

using namespace qorvel;

namespace {

// QORVEL_BENCH_LETTERS gives another count (for profiling a shorter run).
const int kLetters = qEnvironmentVariableIntValue("QORVEL_BENCH_LETTERS") > 0
                         ? qEnvironmentVariableIntValue("QORVEL_BENCH_LETTERS")
                         : 10000;

// Stops the job once the letters are printed.
struct UntilPrinted final : print::JobControl {
    const letters::LetterPrintJob& job;
    explicit UntilPrinted(const letters::LetterPrintJob& j) : job(j) {}
    bool carryOn() override { return job.letters() < kLetters; }
};

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

void MergeAndPrintLettersToPdf(benchmark::State& state) {
    QTemporaryDir home;
    setProgramDirectory(home.path());
    QDir(home.path()).mkpath(QStringLiteral("sysdata"));
    rtf::RichDocument letter;
    letter.loadFile(QStringLiteral(QORVEL_FIXTURES_DIR "/rtf/plain.libreoffice.rtf"), nullptr);
    letters::LetterTable table;
    (void)table.open();
    table.append(QStringLiteral("Renewal"), letter);

    // More records than letters: the generator marks some of them deleted.
    AddressList addresses;
    if (!addresses.OpenQVWDBF(QString::fromStdString(bench::scratchCopy(kLetters * 6 / 5, "letters"))) ||
        !addresses.isOpen()) {
        state.SkipWithError("the address table did not open");
        return;
    }
    print::PrinterDevice& device = print::PrinterDevice::shared();
    device.SelectPrinter(QString::fromLatin1(print::PrinterDevice::kPdfPrinter));
    const QString pdf = QDir(home.path()).filePath(QStringLiteral("letters.pdf"));

    int pages = 0;
    for (auto _ : state) {
        letters::LetterPrintJob job(addresses, RecordScope{}, 1);
        table.LoadRichText(job.Template());
        job.setPaperFromLetter(true);
        print::TReportPrinter printer(device);
        printer.OutputFile = pdf;
        UntilPrinted control(job);
        if (!print::runPrintJob(job, printer, control) || job.letters() != kLetters)
            state.SkipWithError("the letters were not printed");
        pages = job.pages();
    }
    state.counters["pages"] = pages;
    state.counters["pdf_MB"] = QFileInfo(pdf).size() / 1048576.0;
    state.counters["peak_MB"] = peakMegabytes();
}

}  // namespace

BENCHMARK(MergeAndPrintLettersToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);
