// Any bytes as a report's layout file: read into three bands and the settings as the
// report printer reads them and, when the bands fit the page, the report printed over
// a small address table into a recording. Nothing may crash, hang or grow without
// bound, whatever the settings say.
#include "data/address_table.h"
#include "data/dataset.h"
#include "data/new_field_widths.h"
#include "data/program_directory.h"
#include "engine/table.h"
#include "print/printer_device.h"
#include "print/print_job.h"
#include "print/report_filer.h"
#include "reports/report_layout_file.h"
#include "reports/user_defined_report.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

using namespace qorvel;
using namespace qorvel::reports;

namespace {

QTemporaryDir* g_dir = nullptr;
Dataset* g_table = nullptr;

// Three people, one with a memo of many lines.
void makeTable() {
    const QString path = g_dir->filePath(QStringLiteral("people.dbf"));
    Dataset creation;
    defineAddressFields(creation);
    CreateAddressTable(path, creation, NewFieldWidths());
    auto t = engine::Table::open(path.toStdString());
    std::string memo;
    for (int i = 0; i < 200; ++i)
        memo += "a line of the memo " + std::to_string(i) + "\r\n";
    for (const char* name : {"Avery", "Baker", "Cole"}) {
        (void)(*t)->appendBlank();
        (void)(*t)->setString((*t)->fieldIndex("LNAME"), name);
        (void)(*t)->setMemo((*t)->fieldIndex("MEMO"), memo);
        (void)(*t)->post();
    }
    (void)(*t)->close();
    g_table = new Dataset;
    defineAddressFields(*g_table);
    OpenTableFile(path, *g_table);
}

class Go final : public print::JobControl {
public:
    bool carryOn() override { return true; }
};

}  // namespace

// Qt keeps font and glyph caches for the life of the program; they are no leaks.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: it must outlive Qt's own statics, which go first at exit.
    new QApplication(*argc, *argv);
    g_dir = new QTemporaryDir;
    setProgramDirectory(g_dir->path());
    makeTable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = g_dir->filePath(QStringLiteral("BIN00001.R"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    ReportBands bands;
    if (!bands.load(path) || !checkBandsFit(bands.settings, 11))
        return 0;
    g_table->first();
    QByteArray recording;
    print::TReportFiler recorder(recording, print::PrinterDevice::shared());
    UserDefinedReportJob job(*g_table, bands, false);
    Go go;
    recorder.OnBeforePrint = [&job](print::TBaseReport& r) { job.beforePrint(r); };
    recorder.OnPrint = [&job, &go](print::TBaseReport& r) { job.print(r, go); };
    (void)recorder.Execute();
    return 0;
}
