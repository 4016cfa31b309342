#pragma once

#include "data/dataset.h"
#include "data/record_scope.h"
#include "reports/built_in_reports.h"
#include "reports/report_catalog.h"

namespace qorvel {
class AddressList;
}

namespace qorvel::reports {

// Which controls of the reports window are enabled and visible.
struct ReportButtons {
    bool modify = false, del = false, clone = false, grid = false;  // need a current report
    bool print = false, preview = false, whatToPrint = false;       // a report to run
    bool oneRecordPerPage = false;                                  // on the "Report Designer" tab only
};
ReportButtons SetReportButtons(bool reportCurrent, bool builtInTab);

// What the reports window ("Print Report") knows and does, without its widgets: the
// table of user-defined reports, the built-in report chosen with its title and
// options, the record scope, and which tab is shown.
class ReportSetupModel {
public:
    explicit ReportSetupModel(AddressList& list);

    // Opens REPORT.DBF; the window is not shown without it.
    Status open() { return catalog_.open(); }
    AddressList& list() { return list_; }
    Dataset& reports() { return reports_; }
    ReportCatalog& catalog() { return catalog_; }

    bool builtInTab = true;
    // Choosing entry n of the list titles the report "Report n".
    void chooseBuiltIn(int index);
    BuiltInReportOptions builtIn;

    RecordScope scope;
    bool oneRecordPerPage = false;
    // "Records matching filter" is offered only while a filter is set.
    bool filterOffered() const;

    ReportButtons buttons() const { return SetReportButtons(catalog_.reportIsCurrent(), builtInTab); }

    // The questions asked before cloning and deleting the current report.
    QString cloneQuestion() const;
    QString deleteQuestion() const;

private:
    AddressList& list_;
    Dataset reports_;
    ReportCatalog catalog_;
};

}  // namespace qorvel::reports
