// Envelope printing as a script runs it: `qorvel print envelopes` into a PDF file, the
// whole program timed (start, table, layout, every page, the file written) with its
// peak memory, for a #10 envelope with an address block, a POSTNET barcode and a
// facing mark.
#include "bench_data.h"

#include "data/address_list.h"
#include "data/dataset.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The records "All records" prints: those not deleted.
double envelopesOf(const QString& table) {
    qorvel::AddressList list;
    if (!list.OpenQVWDBF(table) || !list.isOpen() || !list.dataset().setQuery(QStringLiteral("NOT ISDEL")))
        return 0;
    return double(list.dataset().recordCount());
}

void AddressPostnetAndFimOnNumber10(benchmark::State& state) {
    const auto records = static_cast<unsigned long>(state.range(0));
    const QString table = QString::fromStdString(bench::scratchCopy(records, "envelopes"));
    state.counters["envelopes"] = envelopesOf(table);
    QTemporaryDir home;
    if (bench::runProgram(QORVEL_BINARY, {"envelopes", "add", "--home", home.path(), "--name", "Bench", "--size", "20",
                                          "--fim", "A"}) != 0) {
        state.SkipWithError("qorvel envelopes add failed");
        return;
    }
    bench::timeProgram(state, QORVEL_BINARY,
                       {"print", "envelopes", "--home", home.path(), "--table", table, "--definition", "Bench", "--pdf",
                        home.filePath("envelopes.pdf")});
}

}  // namespace

// A tenth of the generated records are deleted: 11,100 records give 10,000 envelopes.
BENCHMARK(AddressPostnetAndFimOnNumber10)->Arg(11100)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
