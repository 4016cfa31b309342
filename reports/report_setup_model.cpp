#include "reports/report_setup_model.h"

#include "data/address_list.h"

#include <algorithm>

namespace qorvel::reports {

ReportButtons SetReportButtons(bool reportCurrent, bool builtInTab) {
    ReportButtons b;
    b.modify = b.del = b.clone = b.grid = reportCurrent;
    b.print = b.preview = b.whatToPrint = reportCurrent || builtInTab;
    b.oneRecordPerPage = !builtInTab;
    return b;
}

ReportSetupModel::ReportSetupModel(AddressList& list)
    : scope(RecordScope::initial(list.filterSet())), list_(list), catalog_(reports_) {}

bool ReportSetupModel::filterOffered() const {
    return RecordScope::offered(RecordScope::Choice::MatchingFilter, list_.filterSet());
}

void ReportSetupModel::chooseBuiltIn(int index) {
    builtIn.report = std::clamp(index, 0, 3);
    builtIn.title = QStringLiteral("Report ") + QString::number(builtIn.report + 1);
}

QString ReportSetupModel::cloneQuestion() const {
    return QStringLiteral("Clone \"") + catalog_.current().description + QStringLiteral("\"?");
}

QString ReportSetupModel::deleteQuestion() const {
    return QStringLiteral("Delete \"") + catalog_.current().description + QStringLiteral("\"?");
}

}  // namespace qorvel::reports
