#include "report_fixture.h"

#include "data/address_table.h"
#include "data/new_field_widths.h"
#include "data/settings_file.h"
#include "engine/table.h"
#include "print/base_report.h"
#include "print/print_job.h"
#include "print/printer_device.h"
#include "print/report_printer.h"
#include "temp_home.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace qorvel;

QString makeAddressTable(TempHome& home, const std::vector<Person>& people, const QString& name) {
    const QString path = home.file("DATA/" + name + ".DBF");
    Dataset creation;
    defineAddressFields(creation);
    if (!CreateAddressTable(path, creation, NewFieldWidths::load(settingsFile())).ok())
        return {};
    auto t = engine::Table::open(path.toStdString());
    if (!t)
        return {};
    for (const Person& p : people) {
        (void)(*t)->appendBlank();
        for (auto it = p.fields.cbegin(); it != p.fields.cend(); ++it) {
            const int f = (*t)->fieldIndex(it.key().toStdString());
            if (it.key() == QLatin1String("MEMO"))
                (void)(*t)->setMemo(f, it.value().toStdString());
            else if (it.key() == QLatin1String("ISDEL"))
                (void)(*t)->setLogical(f, it.value() == QLatin1String("T"));
            else
                (void)(*t)->setString(f, it.value().toStdString());
        }
        (void)(*t)->post();
        if (p.marked)
            (void)(*t)->deleteRecord();
    }
    (void)(*t)->close();
    return path;
}

OpenAddressTable::OpenAddressTable(const QString& path) {
    ok = list.OpenQVWDBF(path).ok() && list.isOpen();
    list.SetExtraFields(true);
}

namespace {

struct Go final : print::JobControl {
    bool carryOn() override { return true; }
};

}  // namespace

Status runReportOn(print::TBaseReport& canvas, print::PrintJob& job) {
    Go go;
    return print::runPrintJob(job, canvas, go);
}

Status printToPdf(print::PrintJob& job, const QString& pdf) {
    print::PrinterDevice& device = print::PrinterDevice::shared();
    device.SelectPrinter(QString::fromLatin1(print::PrinterDevice::kPdfPrinter));
    print::TReportPrinter printer(device);
    printer.OutputFile = pdf;
    Go go;
    return print::runPrintJob(job, printer, go);
}

namespace {

QString runPdftotext(const QStringList& args, QString* why) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) {
        if (why)
            *why = QStringLiteral("pdftotext (poppler-utils) is not installed");
        return {};
    }
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        if (why)
            *why = QStringLiteral("pdftotext failed: ") + QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

QStringList pdfPages(const QString& pdf, QString* why) {
    QString text = runPdftotext({QStringLiteral("-layout"), pdf, QStringLiteral("-")}, why);
    if (text.isEmpty())
        return {};
    QStringList pages = text.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

std::vector<PdfWord> pdfWords(const QString& pdf, QString* why) {
    const QString html = runPdftotext({QStringLiteral("-bbox"), pdf, QStringLiteral("-")}, why);
    std::vector<PdfWord> words;
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    int page = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
        text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        words.push_back({page, text, m.captured(1).toDouble() / 72, m.captured(2).toDouble() / 72,
                         m.captured(3).toDouble() / 72, m.captured(4).toDouble() / 72});
    }
    return words;
}

QStringList squeezedLines(const QString& page) {
    QStringList out;
    static const QRegularExpression blanks(QStringLiteral(" +"));
    for (QString line : page.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (!line.isEmpty())
            out << line.replace(blanks, QStringLiteral(" "));
    }
    return out;
}
