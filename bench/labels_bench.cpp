// Label printing as a script runs it: `qorvel print labels` into a PDF file, the
// whole program timed (start, table, layout, every page, the file written) with its
// peak memory; and the bulk-mail presort of a large table.
#include "bench_data.h"

#include "data/address_list.h"
#include "data/program_directory.h"
#include "labels/presort.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A program directory with one label definition, and an address table of n records.
struct LabelHome {
    QTemporaryDir dir;
    QString table;
    LabelHome(unsigned long n, const char* stock, bool barcode) {
        table = QString::fromStdString(bench::scratchCopy(n, "labels"));
        QStringList add{"labels", "add", "--home", dir.path(), "--name", "Bench", "--template", stock};
        if (barcode)
            add << "--barcode";
        if (bench::runProgram(QORVEL_BINARY, add) != 0)
            std::fprintf(stderr, "qorvel labels add failed\n");
    }
};

void printLabels(benchmark::State& state, const char* stock, bool barcode) {
    LabelHome home(static_cast<unsigned long>(state.range(0)), stock, barcode);
    bench::timeProgram(state, QORVEL_BINARY,
                       {"print", "labels", "--home", home.dir.path(), "--table", home.table, "--definition", "Bench",
                        "--pdf", home.dir.filePath("labels.pdf")});
    state.counters["records"] = double(state.range(0));
}

void AddressBlockAndPostnetOnAvery5163(benchmark::State& state) { printLabels(state, "Avery 5163", true); }
void AddressBlockOnAvery5160(benchmark::State& state) { printLabels(state, "Avery 5160", false); }

// The presort's reading, tally and packages of a whole table, written to PRESORT.PSL.
void PresortTable(benchmark::State& state) {
    QTemporaryDir home;
    qorvel::setProgramDirectory(home.path());
    qorvel::AddressList list;
    if (!list.OpenQVWDBF(QString::fromStdString(bench::scratchCopy(static_cast<unsigned long>(state.range(0)), "presort"))) ||
        !list.isOpen()) {
        state.SkipWithError("cannot open the table");
        return;
    }
    for (auto _ : state) {
        const auto summary = qorvel::labels::presortToFile(list.dataset(), home.filePath("PRESORT.PSL"));
        if (!summary)
            state.SkipWithError("presort failed");
        benchmark::DoNotOptimize(summary);
    }
}

}  // namespace

BENCHMARK(AddressBlockAndPostnetOnAvery5163)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(AddressBlockOnAvery5160)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(PresortTable)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
