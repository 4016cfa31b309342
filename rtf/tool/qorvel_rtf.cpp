// qorvel-rtf: looks inside RTF files the way Qorvel reads them.
//   qorvel-rtf text FILE         the plain text, UTF-8, one line per paragraph
//   qorvel-rtf roundtrip IN OUT  reads IN and writes it back as Qorvel writes RTF
// What the reader could not take over is reported on standard error.
#include "rtf/rich_document.h"

#include <QGuiApplication>
#include <cstdio>

using qorvel::rtf::ReadReport;
using qorvel::rtf::RichDocument;

namespace {

int usage() {
    std::fputs("usage: qorvel-rtf text FILE\n       qorvel-rtf roundtrip IN OUT\n", stderr);
    return 2;
}

bool load(RichDocument& doc, const QString& path) {
    QString error;
    ReadReport report;
    if (!doc.loadFile(path, &error, &report)) {
        std::fprintf(stderr, "qorvel-rtf: %s\n", qPrintable(error));
        return false;
    }
    if (!report.clean())
        std::fprintf(stderr, "qorvel-rtf: %s: %s\n", qPrintable(path), qPrintable(report.summary()));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Fonts need a GUI application; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    RichDocument doc;
    if (args.size() == 2 && args[0] == QLatin1String("text")) {
        if (!load(doc, args[1]))
            return 1;
        const QByteArray out = doc.plainText().toUtf8();
        std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
        return 0;
    }
    if (args.size() == 3 && args[0] == QLatin1String("roundtrip")) {
        if (!load(doc, args[1]))
            return 1;
        QString error;
        if (!doc.saveFile(args[2], &error)) {
            std::fprintf(stderr, "qorvel-rtf: %s\n", qPrintable(error));
            return 1;
        }
        return 0;
    }
    return usage();
}
