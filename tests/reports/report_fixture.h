#pragma once

#include "data/address_list.h"
#include "data/status.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class TempHome;

namespace qorvel::print {
class PrintJob;
class TBaseReport;
}  // namespace qorvel::print

// Runs a report job on a canvas as the status window would, never stopping.
qorvel::Status runReportOn(qorvel::print::TBaseReport& canvas, qorvel::print::PrintJob& job);
// Prints a report job into a PDF file on the PDF printer.
qorvel::Status printToPdf(qorvel::print::PrintJob& job, const QString& pdf);

// One record of a test table: field values by name ("MEMO" is the memo); `marked`
// gives it the deletion mark.
struct Person {
    QHash<QString, QString> fields;
    bool marked = false;
};

// DATA/<name>.DBF in the home with the 26 tags and these records, in order.
QString makeAddressTable(TempHome& home, const std::vector<Person>& people,
                         const QString& name = QStringLiteral("add0001"));

// The address list opened as the main window opens it (the Last Name order, no
// filter, the first record), with the extra calculated fields shown as while a
// report window has it.
class OpenAddressTable {
public:
    explicit OpenAddressTable(const QString& path);
    qorvel::AddressList list;
    qorvel::Dataset& table = list.dataset();
    bool ok = false;
};

// Text of a PDF, page by page, as `pdftotext -layout` lays it out; empty when
// pdftotext is missing (the reason in *why).
QStringList pdfPages(const QString& pdf, QString* why = nullptr);

// Words of a PDF with their boxes in inches (`pdftotext -bbox`), pages from 1.
struct PdfWord {
    int page;
    QString text;
    double xMin, yMin, xMax, yMax;
};
std::vector<PdfWord> pdfWords(const QString& pdf, QString* why = nullptr);

// The lines of a page's layout text that are not blank, each with its blank runs
// squeezed to one blank, for comparing against expected rows.
QStringList squeezedLines(const QString& page);
