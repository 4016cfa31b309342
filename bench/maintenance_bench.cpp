// The maintenance utilities on a generated 100,000-record table: the duplicate check,
// the state and ZIP check and converting the case of three fields, each as its window
// runs it (with the gauge and text it refreshes and the events it lets through).
#include "bench_data.h"

#include "data/address_table.h"
#include "data/supplied/supplied_tables.h"
#include "utilities/bulk_edit_case.h"
#include "utilities/dup_check.h"
#include "utilities/run_progress.h"
#include "utilities/state_zip_check.h"

#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace qorvel;

namespace {

// The table as the main window holds it, under the condition the checks run with.
void openTable(Dataset& table, const std::string& path) {
    if (table.fields().isEmpty())
        defineAddressFields(table);
    table.setCalcFields([](const RowReader& row, QHash<QString, QVariant>& out) {
        addressCalcFields(row, QStringLiteral("TAGID"), false, out);
    });
    if (!OpenTableFile(QString::fromStdString(path), table) || !table.setQuery(QStringLiteral("!ISDEL")))
        std::abort();
    table.setOrderByName(QStringLiteral("LNAME"));
}

struct Display {
    QProgressBar gauge;
    QLabel text;
    RunProgress progress{&gauge, &text};
    bool step(int done, int total, int found) {
        progress.step(done, total, [found] { return QStringLiteral("Found %1").arg(found); });
        return true;
    }
};

void DuplicateCheck(benchmark::State& state) {
    const std::string path = bench::scratchCopy(static_cast<unsigned long>(state.range(0)), "dupcheck");
    QTemporaryDir dir;
    Dataset table;
    openTable(table, path);
    Display display;
    for (auto _ : state) {
        DupCheck check(table, dir.filePath(QStringLiteral("_chkdup.idx")));
        if (!check.run(DupCheckKind::LastFirst, 30,
                       [&](int done, int total, int found) { return display.step(done, total, found); }))
            state.SkipWithError("the check failed");
        state.counters["found"] = check.found();
        check.index().close();
    }
}

void StateZipCheckRun(benchmark::State& state) {
    const std::string path = bench::scratchCopy(static_cast<unsigned long>(state.range(0)), "szcheck");
    QTemporaryDir dir;
    if (!installSuppliedTables(dir.path()))
        std::abort();
    Dataset table;
    openTable(table, path);
    Display display;
    for (auto _ : state) {
        // The state table is opened and read as part of every check.
        auto csz = engine::Table::open(dir.filePath(QStringLiteral("CSZ.DBF")).toStdString());
        auto ranges = csz ? StateZipRanges::read(**csz) : engine::Result<StateZipRanges>(csz.status());
        StateZipCheck check(table, dir.filePath(QStringLiteral("_chksz.idx")));
        if (!ranges || !check.run(*ranges, false,
                                  [&](int done, int total, int found) { return display.step(done, total, found); }))
            state.SkipWithError("the check failed");
        state.counters["found"] = check.found();
        check.index().close();
    }
}

void ConvertCaseOfThreeFields(benchmark::State& state) {
    const std::string path = bench::scratchCopy(static_cast<unsigned long>(state.range(0)), "convert");
    Dataset table;
    openTable(table, path);
    Display display;
    int round = 0;
    for (auto _ : state) {
        // Upper and lower in turn, so that every run changes the records.
        const BulkEditResult r =
            runCaseConversion(table, {QStringLiteral("LNAME"), QStringLiteral("FNAME"), QStringLiteral("CITY")},
                              round++ % 2 ? CaseConversion::Lower : CaseConversion::Upper, CaseScope::AllRecords,
                              [&](int done, int total) { return display.step(done, total, 0); });
        if (!r.error.isEmpty())
            state.SkipWithError("the conversion failed");
        state.counters["changed"] = r.changed;
    }
}

}  // namespace

BENCHMARK(DuplicateCheck)->Apply(bench::applySizes)->Iterations(3);
BENCHMARK(StateZipCheckRun)->Apply(bench::applySizes)->Iterations(3);
BENCHMARK(ConvertCaseOfThreeFields)->Apply(bench::applySizes)->Iterations(2);

