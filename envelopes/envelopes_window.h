#pragma once

#include "data/dataset.h"
#include "data/record_scope.h"
#include "envelopes/envelope_definition.h"
#include "envelopes/feed_method.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTableView;

namespace qorvel {
class AddressList;
class DatasetModel;
class ScopeBox;
}
namespace qorvel::layout {
class DatasetRecordSource;
}

namespace qorvel::envelopes {

class TEnvelopePanel;

// "Print Envelope": the envelope definitions (New, Modify, Clone, Delete) with a
// thumbnail of the chosen one, which records to print, the current record with a
// navigator, and Print, Preview and Printer Setup. It borrows the open address table
// for its run.
class TQVEnvelopes : public QDialog {
    Q_OBJECT
public:
    // Opens ENVELOPE.DBF; when it cannot be opened or created the user has been told
    // and opened() is false: the window is not to be shown.
    explicit TQVEnvelopes(AddressList& list, QWidget* parent = nullptr);
    ~TQVEnvelopes() override;
    bool opened() const { return opened_; }

    // --- Commands -----------------------------------------------------------------------
    void NewButtonClick();
    void ModifyButtonClick();
    void CloneButtonClick();
    void DeleteButtonClick();
    void PrintNowClick();
    void PreviewButtonClick();
    void PrintSetupClick();
    void MailerProfileClick();
    void ReadEnvelopeSetup();
    void SetEnvelopeButtons();
    void ShowDisplayEnvelope();

    // --- What the window holds ---------------------------------------------------------------
    const EnvelopeDefinition& definition() const { return definition_; }
    Dataset& envelopeTable() { return envelopes_; }
    RecordScope scope() const;
    QPushButton* button(const QString& name) const;
    QTableView* definitionList() const { return grid_; }
    QRadioButton* scopeButton(RecordScope::Choice choice) const;
    QCheckBox* startFromCurrentBox() const;
    QGroupBox* whatToPrintPanel() const;
    TEnvelopePanel& thumbnail() { return *thumbnail_; }
    // The current record panel's value of "First", "Last", "Org" or "City".
    QString recordValue(const QString& caption) const;
    // What the thumbnail says when it shows no layout; empty when it shows one.
    QString thumbnailNote() const;

    static constexpr int kHelpTopic = 4010;

protected:
    void showEvent(QShowEvent* event) override;

private:
    class RunHost;
    void FormActivate();
    void modify();
    void run(bool preview);
    void selectCurrentRow();
    void showRecord();
    void moveRecord(int step);

    AddressList& list_;
    Dataset envelopes_;
    DatasetModel* rows_ = nullptr;
    std::unique_ptr<layout::DatasetRecordSource> records_;
    bool opened_ = false, activated_ = false;
    EnvelopeDefinition definition_;

    QTableView* grid_;
    QScrollArea* thumbnailBox_;
    TEnvelopePanel* thumbnail_;
    QLabel* thumbnailNote_;
    ScopeBox* whatToPrint_;
    QGroupBox* recordPanel_;
    TEnvelopePanel* surface_;  // hidden: holds the layout while printing
};

}  // namespace qorvel::envelopes
