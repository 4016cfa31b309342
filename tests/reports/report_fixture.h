#pragma once

#include "data/dataset.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class TempHome;

namespace qorvel::print {
class TBaseReport;
}
namespace qorvel::reports {
class ReportJob;
}

// Runs a report job on a canvas as the status window would, never stopping; false
// when the job failed.
bool runReportOn(qorvel::print::TBaseReport& canvas, qorvel::reports::ReportJob& job);

// One record of a test table: field values by name ("MEMO" is the memo); `marked`
// gives it the deletion mark.
struct Person {
    QHash<QString, QString> fields;
    bool marked = false;
};

// DATA/<name>.DBF in the home with the 26 tags and these records, in order.
QString makeAddressTable(TempHome& home, const std::vector<Person>& people,
                         const QString& name = QStringLiteral("add0001"));

// The address table opened as the main window opens it: address fields with the
// extra calculated ones shown, condition "!ISDEL", the Last Name order, first record.
class OpenAddressTable {
public:
    explicit OpenAddressTable(const QString& path);
    qorvel::Dataset table;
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
