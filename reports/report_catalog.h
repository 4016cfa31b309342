#pragma once

#include "data/status.h"

#include <QString>
#include <array>
#include <functional>

namespace qorvel {
class Dataset;
}

namespace qorvel::reports {

class TReportPanel;
struct ReportSettings;
using BandSurfaces = std::array<TReportPanel*, 3>;

// One row of REPORT.DBF: a user-defined report and the layout file it owns.
struct ReportDefinition {
    QString fileName;     // BINARY: the layout file's name in sysdata/, without the folder
    QString description;  // DESCRIPT
    QString layoutCaption;  // LAYOUT: "Letter Size, Portrait", ...

    static ReportDefinition newReport();  // "<new report>" on Letter portrait, no file yet
};

// The user-defined reports of REPORT.DBF, as the reports window and the batch command
// keep them: the table opened exclusively (created when missing), its deleted rows
// hidden, in the order of the upper-cased descriptions.
class ReportCatalog {
public:
    explicit ReportCatalog(Dataset& table) : table_(table) {}

    // Opens the table; "Unable to Open or Create REPORT.DBF" when it can be neither
    // opened nor created.
    Status open();
    Dataset& table() { return table_; }

    // A report is current unless the table stands past its last row.
    bool reportIsCurrent() const;
    ReportDefinition current() const;
    // The layout file of a report, in sysdata/ (letter case of the file ignored).
    static QString layoutPath(const QString& fileName);
    // Makes the report of that description current (letter case and trailing blanks
    // ignored); false when there is none.
    bool find(const QString& description);

    // Loads a report into three bands and the settings: a new one (empty bands, new
    // report settings) or the current row's, read from its layout file (see
    // ReadReportLayout for a missing or damaged file).
    Status LoadReport(bool isNew, const BandSurfaces& bands, ReportSettings& settings, ReportDefinition& definition);
    // Stores a report: a new one gets a row and a fresh file name, an existing one is
    // written over. The layout file is written first, so a failed write leaves no row
    // pointing at nothing.
    Status SaveReport(bool isNew, const ReportDefinition& definition, const BandSurfaces& bands,
                      const ReportSettings& settings);
    // A copy of the current report: "Clone of " + its description, its layout file
    // copied byte for byte under a fresh name (none when it had none).
    Status CloneReport();
    // Removes the current report's row and then its layout file.
    Status DeleteReport();

private:
    Dataset& table_;
};

// The first free name "BIN00001.R" .. "BIN99999.R" in sysdata/ (letter case ignored);
// an error when all are taken. `taken` answers whether a name is in use.
Result<QString> NextReportBinaryName(const std::function<bool(const QString&)>& taken);
Result<QString> NextReportBinaryName();

}  // namespace qorvel::reports
