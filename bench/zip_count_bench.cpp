// Counting the ZIP codes of a generated table as "Count Zip Codes" does: every record
// read in record order, the tallies sorted into the report's lines.
#include "bench_data.h"

#include "data/address_list.h"
#include "data/program_directory.h"
#include "reports/zip_counts.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void CountZipCodes(benchmark::State& state) {
    QTemporaryDir home;
    qorvel::setProgramDirectory(home.path());
    const QString path = QString::fromStdString(bench::addressTable(static_cast<unsigned long>(state.range(0))));
    qorvel::AddressList list;
    if (!list.OpenQVWDBF(path) || !list.isOpen()) {
        state.SkipWithError("cannot open the table");
        return;
    }
    qsizetype lines = 0;
    for (auto _ : state) {
        // Events let through every hundred records, oftener than the window does.
        auto counts = qorvel::reports::countZipCodes(list.dataset(), [](uint32_t, uint32_t) {
            QCoreApplication::processEvents();
            return true;
        });
        if (!counts) {
            state.SkipWithError("the count failed");
            return;
        }
        lines = counts->tallies.lines().size();
    }
    state.SetLabel(std::to_string(lines) + " lines");
}

}  // namespace

BENCHMARK(CountZipCodes)->Apply(bench::applySizes)->Iterations(3);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
