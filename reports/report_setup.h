#pragma once

#include "print/report_printer.h"
#include "reports/report_dispatch.h"
#include "reports/report_setup_model.h"

#include <QDialog>

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace qorvel {
class BorrowedTable;
class DatasetModel;
}

namespace qorvel::reports {

// "Print Report": the built-in reports and the user-defined ones of REPORT.DBF, the
// record scope, and Print, Preview and Printer Setup; New, Modify, Clone and Delete
// for the user-defined reports.
class TReportSetup : public QDialog {
    Q_OBJECT
public:
    explicit TReportSetup(AddressList& list, QWidget* parent = nullptr);
    ~TReportSetup() override;

    // Why REPORT.DBF could not be opened; the window is then not to be shown.
    const Status& ready() const { return ready_; }
    ReportSetupModel& model() { return model_; }
    // The canvas whose print and printer set-up dialogs the window shows.
    print::TReportPrinter& reportPrinter() { return printer_; }

    void PrintButtonClick();
    void PreviewButtonClick();
    void PrinterSetupButtonClick();
    void NewButtonClick();
    void ModifyButtonClick();
    void CloneButtonClick();
    void DeleteButtonClick();
    void SetReportButtons();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildBuiltInTab();
    QWidget* buildDesignerTab();
    QGroupBox* buildWhatToPrint();
    void run(RunMode mode);
    void takeChoices();
    void showCurrentRow();

    ReportSetupModel model_;
    print::TReportPrinter printer_;
    Status ready_;
    QTabWidget* tabs_;
    QListWidget* list_;
    QCheckBox* printMemo_;
    QCheckBox* printCodes_;
    QLineEdit* title_;
    QTableView* grid_;
    DatasetModel* gridModel_ = nullptr;
    QPushButton *modify_, *new_, *delete_, *clone_;
    QGroupBox* whatToPrint_;
    QRadioButton *all_, *matching_, *current_;
    QCheckBox* startFromCurrent_;
    QCheckBox* oneRecordPerPage_;
    QPushButton *ok_, *print_, *preview_, *printerSetup_, *help_;
    // From New to the end of the Modify it starts.
    bool newReport_ = false;
};

// The Reports command: the reports window over the borrowed address list, unless
// REPORT.DBF cannot be opened (then the user is told).
void showReportSetup(BorrowedTable& borrowed, QWidget* parent);

}  // namespace qorvel::reports
