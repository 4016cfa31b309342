#pragma once

#include "print/print_driver_window.h"
#include "reports/record_printout.h"

#include <QDialog>
#include <array>

class QAbstractButton;
class QCheckBox;
class QPushButton;

namespace qorvel {
class Dataset;
}

namespace qorvel::reports {

// The status window of a record printout, with the texts of the report windows.
class TSingleRecordPrint : public print::PrintDriverWindow {
    Q_OBJECT
public:
    TSingleRecordPrint(Mode mode, Dataset& table, PrintoutChoices choices, QWidget* parent = nullptr);

protected:
    QString cancelQuestion() const override { return QStringLiteral("Cancel Report Printing?"); }
    QString finalFormat(Outcome outcome) const override;

private:
    RecordPrintoutJob job_;
};

// "Print Current Record": prints or previews the main window's current record, the
// fields ticked under "Fields to Print". Only that record: nothing here moves it.
class TPrintCurrentRecord : public QDialog {
    Q_OBJECT
public:
    explicit TPrintCurrentRecord(Dataset& table, QWidget* parent = nullptr);

    PrintoutChoices choices() const;
    // The box of a field by its name ("Last"); "All" for the box that ticks them all.
    QCheckBox* box(const QString& choice) const;
    QPushButton* button(const QString& text) const;

private:
    void AllClick(bool checked);
    void run(print::PrintDriverWindow::Mode mode);

    Dataset& table_;
    std::array<QCheckBox*, kPrintoutFields> boxes_{};
    QCheckBox* all_;
    QPushButton *print_, *preview_, *setup_, *cancel_, *help_;
};

}  // namespace qorvel::reports
