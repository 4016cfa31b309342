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
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <algorithm>
#include <vector>

extern char** environ;

namespace {

// What a run of the program cost: its peak memory and its processor time.
struct Cost {
    long peakBytes = 0;
    double cpuSeconds = 0;
};

// Runs the program to its end; its exit status.
int runQorvel(const QStringList& args, Cost* cost = nullptr) {
    std::vector<QByteArray> owned{QByteArray(QORVEL_BINARY)};
    for (const QString& a : args)
        owned.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : owned)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0)
        return -1;
    posix_spawn_file_actions_destroy(&quiet);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (cost) {
        cost->peakBytes = usage.ru_maxrss * 1024L;
        cost->cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A program directory with one label definition, and an address table of n records.
struct LabelHome {
    QTemporaryDir dir;
    QString table;
    LabelHome(unsigned long n, const char* stock, bool barcode) {
        table = QString::fromStdString(bench::scratchCopy(n, "labels"));
        QStringList add{"labels", "add", "--home", dir.path(), "--name", "Bench", "--template", stock};
        if (barcode)
            add << "--barcode";
        if (runQorvel(add) != 0)
            std::fprintf(stderr, "qorvel labels add failed\n");
    }
};

void printLabels(benchmark::State& state, const char* stock, bool barcode) {
    LabelHome home(static_cast<unsigned long>(state.range(0)), stock, barcode);
    const QString pdf = home.dir.filePath("labels.pdf");
    long peak = 0;
    double cpu = 0;
    for (auto _ : state) {
        Cost cost;
        if (runQorvel({"print", "labels", "--home", home.dir.path(), "--table", home.table, "--definition", "Bench",
                       "--pdf", pdf},
                      &cost) != 0)
            state.SkipWithError("qorvel print labels failed");
        peak = std::max(peak, cost.peakBytes);
        cpu += cost.cpuSeconds;
    }
    state.counters["records"] = double(state.range(0));
    state.counters["peak_MB"] = double(peak) / (1024 * 1024);
    // The program's own processor time: what the run costs when the machine is busy.
    state.counters["cpu_s"] = cpu / double(state.iterations());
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
