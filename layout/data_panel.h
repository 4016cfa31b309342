#pragma once

#include "layout/base_panel.h"

namespace qorvel::layout {

class RecordSource;
struct MailPieceSerials;

// A surface whose data elements show values of a record source.
class TGDataPanel : public TGBasePanel {
    Q_OBJECT
    Q_PROPERTY(bool DisplayDataValues READ DisplayDataValues WRITE SetDisplayDataValues)

public:
    explicit TGDataPanel(QWidget* parent = nullptr);

    // true: data elements show the current record's values; false: the fields' names.
    bool DisplayDataValues() const { return displayDataValues_; }
    void SetDisplayDataValues(bool on) { displayDataValues_ = on; }
    // Values are shown while designing with values on, and always while printing.
    bool ShowsValues() const { return displayDataValues_ || Printing(); }

    // The record source the hosting window sets; not owned.
    RecordSource* Records = nullptr;
    // The serial numbers of a print run's pieces, set by the run while it prints
    // Intelligent Mail barcodes; not owned.
    const MailPieceSerials* Serials = nullptr;

    // Every element reads its field again (when the record source is open).
    void DataChanged() override;
    // The current record's text of a field; empty without an open record source or
    // such a field.
    QString FieldText(const QString& field) const;

private:
    bool displayDataValues_ = true;
};

}  // namespace qorvel::layout
