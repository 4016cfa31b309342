// print-demo [--printer NAME] [--paper NAME] [--source NAME] OUT_DIR: prints the
// demonstration job on a printer (the built-in PDF printer, writing OUT_DIR/demo.pdf,
// unless --printer names a queue), on the printer's own paper and source unless
// --paper and --source choose others, then records the same job and plays page 1
// back at 100 dpi into OUT_DIR/demo-preview.png, as the preview shows it at 100 %.
#include "print/file_preview.h"
#include "print/printer_device.h"
#include "print/report_filer.h"
#include "print/report_printer.h"
#include "print/tool/demo_page.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

using namespace qorvel::print;

namespace {

int fail(const QString& message) {
    std::fprintf(stderr, "print-demo: %s\n", qPrintable(message));
    return 1;
}

QString listed(const QStringList& names) { return names.isEmpty() ? QStringLiteral("none") : names.join(QStringLiteral(", ")); }

}  // namespace

int main(int argc, char** argv) {
    // Nothing is shown, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Prints the demonstration page and writes its preview."));
    const QCommandLineOption printerOption(QStringLiteral("printer"),
                                           QStringLiteral("The printer (the first whose name contains NAME)."),
                                           QStringLiteral("NAME"));
    const QCommandLineOption paperOption(QStringLiteral("paper"), QStringLiteral("The paper size."), QStringLiteral("NAME"));
    const QCommandLineOption sourceOption(QStringLiteral("source"), QStringLiteral("The paper source."),
                                          QStringLiteral("NAME"));
    parser.addOptions({printerOption, paperOption, sourceOption});
    parser.addPositionalArgument(QStringLiteral("OUT_DIR"), QStringLiteral("Where demo.pdf and demo-preview.png go."));
    parser.addHelpOption();
    parser.process(app);
    if (parser.positionalArguments().size() != 1) {
        std::fprintf(stderr, "usage: print-demo [--printer NAME] [--paper NAME] [--source NAME] OUT_DIR\n");
        return 2;
    }
    const QDir out(parser.positionalArguments().front());
    if (!QDir().mkpath(out.path()))
        return fail(QStringLiteral("cannot create %1").arg(out.path()));

    PrinterDevice& device = PrinterDevice::shared();
    const QString printerName = parser.isSet(printerOption) ? parser.value(printerOption)
                                                            : QString::fromLatin1(PrinterDevice::kPdfPrinter) +
                                                                  QStringLiteral(" on file");
    if (!device.SelectPrinter(printerName))
        return fail(QStringLiteral("no printer is called %1 (printers: %2)").arg(printerName, listed(device.Printers())));
    if (parser.isSet(paperOption) && !device.SelectPaper(parser.value(paperOption)))
        return fail(QStringLiteral("%1 has no paper %2 (papers: %3)")
                        .arg(device.DeviceName(), parser.value(paperOption), listed(device.Papers())));
    if (parser.isSet(sourceOption) && !device.SelectBin(parser.value(sourceOption)))
        return fail(QStringLiteral("%1 has no paper source %2 (sources: %3)")
                        .arg(device.DeviceName(), parser.value(sourceOption), listed(device.Bins())));

    TReportPrinter printer(device);
    printer.Title = QStringLiteral("Qorvel print demo");
    printer.OutputFile = out.filePath(QStringLiteral("demo.pdf"));
    printer.OnPrint = drawDemoJob;
    if (const qorvel::Status printed = printer.Execute(); !printed)
        return fail(QStringLiteral("the job could not be printed on %1: %2").arg(device.DeviceName(), printed.message()));

    QByteArray stream;
    TReportFiler filer(stream, device);
    filer.OnPrint = drawDemoJob;
    TFilePreview preview;
    if (!filer.Execute() || !preview.open(stream))
        return fail(QStringLiteral("the job could not be recorded"));
    const QString png = out.filePath(QStringLiteral("demo-preview.png"));
    const QImage page = preview.renderPage(0, 100, 100);
    if (page.isNull() || !page.save(png))
        return fail(QStringLiteral("the preview could not be written"));
    const QString printed = device.isPdfPrinter()
                                ? printer.writtenFile()
                                : QStringLiteral("sent to %1 on %2 from %3").arg(device.DeviceName(), device.paperName(),
                                                                                  device.bin());
    std::printf("%s\n%s\n", qPrintable(printed), qPrintable(png));
    return 0;
}
