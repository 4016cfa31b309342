// The speed targets of the import and export, on the generated address tables (100,000
// records unless QORVEL_BENCH_RECORDS says otherwise): a comma-delimited file of that
// many lines imported into an empty table with its tags rebuilt, and that many records
// exported to text and to DBF.
#include "bench_data.h"

#include "data/address_list.h"
#include "data/address_schema.h"
#include "data/address_table.h"
#include "utilities/delimited_writer.h"
#include "utilities/export_job.h"
#include "utilities/header_names.h"
#include "utilities/text_import.h"

#include <benchmark/benchmark.h>
#include <filesystem>

using namespace qorvel;

namespace {

// The generated table open as the main window holds it, in last-name order, with every
// record shown, deleted ones too, so n records go out.
void openAll(AddressList& list, const std::string& path) {
    if (Status opened = list.OpenQVWDBF(QString::fromStdString(path)); !opened || !list.isOpen()) {
        std::fprintf(stderr, "cannot open %s: %s\n", path.c_str(), qPrintable(opened.message()));
        std::exit(1);
    }
    if (!list.dataset().setQuery(QString()))
        std::exit(1);
    list.dataset().table()->setDeletedHidden(false);
}

std::string scratch(const std::string& name) {
    const std::string dir = std::filesystem::path(bench::addressTable(1)).parent_path().string() + "/scratch";
    std::filesystem::create_directories(dir);
    return dir + "/" + name;
}

// The text export of the table with n records, made once.
std::string csvOf(unsigned long n) {
    const std::string path = scratch("import-" + std::to_string(n) + ".csv");
    if (std::filesystem::exists(path))
        return path;
    AddressList list;
    openAll(list, bench::scratchCopy(n, "csv-source"));
    const ExportOutcome o = runExport(list, {QString::fromStdString(path), ExportFormat::Text, false}, {});
    if (!o.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(o.error));
        std::exit(1);
    }
    return path;
}

void ImportCsv(benchmark::State& state) {
    const auto n = static_cast<unsigned long>(state.range(0));
    const std::string csv = csvOf(n);
    for (auto _ : state) {
        state.PauseTiming();
        const std::string path = scratch("import.dbf");
        for (const char* ext : {".dbf", ".cdx", ".fpt"})
            std::filesystem::remove(scratch(std::string("import") + ext));
        if (!address::createTable(path))
            state.SkipWithError("cannot create the table");
        Dataset table;
        defineAddressFields(table);
        if (!OpenTableFile(QString::fromStdString(path), table))
            state.SkipWithError("cannot open the table");
        TextImportRequest r;
        r.path = QString::fromStdString(csv);
        r.encoding = TextEncoding::Windows1252;
        r.targets = importTargets(table);
        r.assignment = assignByFieldOrder(textExportFields(), static_cast<int>(textExportFields().size()), r.targets);
        state.ResumeTiming();
        const ImportOutcome o = runTextImport(table, r, {});
        if (o.imported != static_cast<qint64>(n) || !o.indexesBuilt)
            state.SkipWithError("the import did not complete");
    }
}

void Export(benchmark::State& state, ExportFormat format) {
    const auto n = static_cast<unsigned long>(state.range(0));
    AddressList list;
    openAll(list, bench::scratchCopy(n, "export-source"));
    const QString target = QString::fromStdString(scratch(format == ExportFormat::Text ? "export.csv" : "export.dbf"));
    for (auto _ : state) {
        const ExportOutcome o = runExport(list, {target, format, false}, {});
        if (o.written != static_cast<qint64>(n))
            state.SkipWithError("the export did not complete");
    }
}

void ExportCsv(benchmark::State& state) { Export(state, ExportFormat::Text); }
void ExportDbf(benchmark::State& state) { Export(state, ExportFormat::Dbf); }

}  // namespace

BENCHMARK(ImportCsv)->Apply(bench::applySizes)->Iterations(3);
BENCHMARK(ExportCsv)->Apply(bench::applySizes)->Iterations(3);
BENCHMARK(ExportDbf)->Apply(bench::applySizes)->Iterations(3);

BENCHMARK_MAIN();
