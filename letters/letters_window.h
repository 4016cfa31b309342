#pragma once

#include "letters/letters_model.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QTreeWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace qorvel::letters {

// "Print Letters": the letter library with New, Modify, Clone and Delete, the record
// scope, the number of copies of each letter, the printer, and Print and Preview.
class TqVLetters : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpTopic = 1083;

    explicit TqVLetters(AddressList& addresses, QWidget* parent = nullptr);

    // Opens the letter table; false (the message shown) when the window must not open.
    bool prepare();
    LettersModel& model() { return model_; }

    QTreeWidget* letterList() const { return list_; }
    QPushButton* button(const QString& name) const;
    QRadioButton* scopeButton(RecordScope::Choice choice) const;
    QCheckBox* startFromCurrent() const { return startFromCurrent_; }
    QSpinBox* copies() const { return copies_; }
    QLabel* printerCaption() const { return printer_; }

    // The commands behind the buttons.
    void NewButtonClick();
    void ModifyButtonClick();
    void CloneButtonClick();
    void DeleteButtonClick();
    void PrinterSetupClick();
    void PrintButtonClick();
    void PreviewButtonClick();
    void SetLetterButtons();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* addButton(const QString& name, const QString& caption, const QString& whatsThis,
                           void (TqVLetters::*slot)());
    void fillList();
    void selectionChanged();
    void readControls();
    void showPrinter();
    void reportLoad(const rtf::ReadReport& report);

    LettersModel model_;
    bool activated_ = false;
    bool newLetter_ = false;
    QTreeWidget* list_;
    QRadioButton* all_;
    QRadioButton* matching_;
    QRadioButton* current_;
    QCheckBox* startFromCurrent_;
    QSpinBox* copies_;
    QLabel* printer_;
    QWidget* buttonArea_;
};

}  // namespace qorvel::letters
