#include "letters/letters_window.h"

#include "data/address_list.h"
#include "data/dialog_service.h"
#include "letters/letter_editor.h"
#include "letters/letter_print_window.h"
#include "letters/rtf_preview_form.h"
#include "print/printer_device.h"
#include "print/report_printer.h"
#include "ui/help_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qorvel::letters {

TqVLetters::TqVLetters(AddressList& addresses, QWidget* parent) : QDialog(parent), model_(addresses) {
    setObjectName(QStringLiteral("TqVLetters"));
    setWindowTitle(QStringLiteral("Print Letters"));

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("LetterList"));
    list_->setHeaderLabels({QStringLiteral("Letter Description")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setMinimumSize(300, 220);
    list_->setWhatsThis(QStringLiteral("Your letters. Choose the one to print, preview, change, clone or delete."));
    connect(list_, &QTreeWidget::currentItemChanged, this, &TqVLetters::selectionChanged);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { ModifyButtonClick(); });

    buttonArea_ = new QWidget(this);
    auto* libraryButtons = new QVBoxLayout(buttonArea_);
    libraryButtons->setContentsMargins(0, 0, 0, 0);
    addButton(QStringLiteral("New"), QStringLiteral("&New"),
              QStringLiteral("Writes a new letter in the letter designer."), &TqVLetters::NewButtonClick);
    addButton(QStringLiteral("Modify"), QStringLiteral("&Modify"),
              QStringLiteral("Opens the chosen letter in the letter designer."), &TqVLetters::ModifyButtonClick);
    addButton(QStringLiteral("Clone"), QStringLiteral("&Clone"),
              QStringLiteral("Makes a copy of the chosen letter, called \"Clone of\" and its description."),
              &TqVLetters::CloneButtonClick);
    addButton(QStringLiteral("Delete"), QStringLiteral("&Delete"),
              QStringLiteral("Removes the chosen letter from the library, after asking."), &TqVLetters::DeleteButtonClick);
    libraryButtons->addStretch();

    auto* scope = new QGroupBox(QStringLiteral("What to Print"), this);
    using Choice = RecordScope::Choice;
    all_ = new QRadioButton(QLatin1Char('&') + RecordScope::caption(Choice::AllRecords), scope);
    matching_ = new QRadioButton(QLatin1Char('&') + RecordScope::caption(Choice::MatchingFilter), scope);
    current_ = new QRadioButton(QLatin1Char('&') + RecordScope::caption(Choice::CurrentRecord), scope);
    startFromCurrent_ = new QCheckBox(QLatin1Char('&') + RecordScope::kStartFromCurrentCaption, scope);
    all_->setObjectName(QStringLiteral("AllRecords"));
    matching_->setObjectName(QStringLiteral("MatchingFilter"));
    current_->setObjectName(QStringLiteral("CurrentRecord"));
    startFromCurrent_->setObjectName(QStringLiteral("StartFromCurrent"));
    all_->setWhatsThis(QStringLiteral("One letter for every record of the table, whatever the filter."));
    matching_->setWhatsThis(QStringLiteral("One letter for every record the filter shows. Offered only while a filter is set."));
    current_->setWhatsThis(QStringLiteral("One letter for the record shown in the main window."));
    startFromCurrent_->setWhatsThis(
        QStringLiteral("Begins with the record shown in the main window instead of the first one, in the current order."));
    current_->setChecked(true);
    auto* scopeLayout = new QVBoxLayout(scope);
    for (QWidget* w : std::initializer_list<QWidget*>{all_, matching_, current_, startFromCurrent_})
        scopeLayout->addWidget(w);

    copies_ = new QSpinBox(this);
    copies_->setObjectName(QStringLiteral("Copies"));
    copies_->setRange(1, LettersModel::kMaxCopies);
    copies_->setValue(1);
    copies_->setWhatsThis(QStringLiteral("How many copies of each record's letter to print (1 to 999)."));
    auto* copiesLabel = new QLabel(QStringLiteral("# copies of each &letter"), this);
    copiesLabel->setBuddy(copies_);

    printer_ = new QLabel(QStringLiteral("Printer:"), this);
    printer_->setObjectName(QStringLiteral("PrinterCaption"));
    printer_->setWordWrap(true);
    printer_->setWhatsThis(QStringLiteral("The printer the letters go to."));
    auto* setup = new QPushButton(QStringLiteral("Printer S&etup"), this);
    setup->setObjectName(QStringLiteral("PrinterSetup"));
    setup->setWhatsThis(QStringLiteral("Chooses the printer, the paper and the paper source for this window."));
    setup->setAutoDefault(false);
    connect(setup, &QPushButton::clicked, this, &TqVLetters::PrinterSetupClick);

    auto* actions = new QHBoxLayout;
    actions->addWidget(makeMouseHelpButton(this));
    actions->addStretch();
    auto action = [&](const QString& name, const QString& caption, const QString& whatsThis) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setWhatsThis(whatsThis);
        b->setAutoDefault(false);
        actions->addWidget(b);
        return b;
    };
    connect(action(QStringLiteral("Print"), QStringLiteral("&Print"),
                   QStringLiteral("Prints the chosen letter merged with each record of the choice above.")),
            &QPushButton::clicked, this, &TqVLetters::PrintButtonClick);
    connect(action(QStringLiteral("Preview"), QStringLiteral("Pre&view"),
                   QStringLiteral("Shows the chosen letter merged with the current record, page by page.")),
            &QPushButton::clicked, this, &TqVLetters::PreviewButtonClick);
    QPushButton* ok = action(QStringLiteral("Ok"), QStringLiteral("Ok"), QStringLiteral("Closes the window."));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(action(QStringLiteral("Help"), QStringLiteral("Help"), QStringLiteral("Opens the help topic of this window.")),
            &QPushButton::clicked, this, [this] { showHelpTopic(kHelpTopic, this); });

    auto* grid = new QGridLayout;
    grid->addWidget(list_, 0, 0, 3, 1);
    grid->addWidget(buttonArea_, 0, 1);
    grid->addWidget(scope, 0, 2);
    auto* copiesRow = new QHBoxLayout;
    copiesRow->addWidget(copiesLabel);
    copiesRow->addWidget(copies_);
    copiesRow->addStretch();
    grid->addLayout(copiesRow, 1, 1, 1, 2);
    auto* printerRow = new QHBoxLayout;
    printerRow->addWidget(printer_, 1);
    printerRow->addWidget(setup);
    grid->addLayout(printerRow, 2, 1, 1, 2, Qt::AlignTop);
    grid->setColumnStretch(0, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(actions);

    matching_->setEnabled(model_.filterChoiceEnabled());
    showPrinter();
}

QPushButton* TqVLetters::addButton(const QString& name, const QString& caption, const QString& whatsThis,
                                   void (TqVLetters::*slot)()) {
    auto* b = new QPushButton(caption, buttonArea_);
    b->setObjectName(name);
    b->setWhatsThis(whatsThis);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, slot);
    buttonArea_->layout()->addWidget(b);
    return b;
}

QPushButton* TqVLetters::button(const QString& name) const { return findChild<QPushButton*>(name); }

QRadioButton* TqVLetters::scopeButton(RecordScope::Choice choice) const {
    switch (choice) {
    case RecordScope::Choice::AllRecords: return all_;
    case RecordScope::Choice::MatchingFilter: return matching_;
    case RecordScope::Choice::CurrentRecord: return current_;
    }
    return current_;
}

bool TqVLetters::prepare() { return model_.open(); }

void TqVLetters::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (activated_)
        return;
    activated_ = true;
    fillList();
    SetLetterButtons();
}

void TqVLetters::fillList() {
    const QSignalBlocker quiet(list_);
    list_->clear();
    if (!model_.table().isOpen())
        return;
    const uint32_t selected = model_.table().selected();
    for (const LetterTable::Entry& e : model_.table().letters()) {
        auto* item = new QTreeWidgetItem(list_, {e.description});
        item->setData(0, Qt::UserRole, e.recno);
        if (e.recno == selected)
            list_->setCurrentItem(item);
    }
}

void TqVLetters::selectionChanged() {
    if (const QTreeWidgetItem* item = list_->currentItem())
        model_.table().select(item->data(0, Qt::UserRole).toUInt());
}

void TqVLetters::SetLetterButtons() {
    const bool on = model_.letterButtonsEnabled();
    for (const char* name : {"Modify", "Clone", "Print", "Preview", "Delete"})
        button(QLatin1String(name))->setEnabled(on);
    list_->setEnabled(on);
}

void TqVLetters::readControls() {
    using Choice = RecordScope::Choice;
    model_.scope.choice = all_->isChecked()        ? Choice::AllRecords
                          : matching_->isChecked() ? Choice::MatchingFilter
                                                   : Choice::CurrentRecord;
    model_.scope.startFromCurrent = startFromCurrent_->isChecked();
    model_.setCopies(copies_->value());
}

void TqVLetters::showPrinter() {
    const QString name = print::PrinterDevice::shared().DeviceName();
    printer_->setText(name.isEmpty() ? QStringLiteral("Printer:") : QStringLiteral("Printer: ") + name);
}

void TqVLetters::reportLoad(const rtf::ReadReport& report) {
    if (!report.clean())
        dialogs().information(report.summary());
}

void TqVLetters::NewButtonClick() {
    newLetter_ = true;
    ModifyButtonClick();
}

void TqVLetters::ModifyButtonClick() {
    TLetterDesign editor(this);
    const LettersModel::EditStart start = model_.startEdit(newLetter_, editor.document());
    newLetter_ = false;
    reportLoad(start.report);
    editor.setDescription(start.description);
    editor.setNewLetter(start.newLetter);
    editor.setPreview([this, &editor](const QByteArray& rtf) {
        TRTFPreviewForm preview(model_.addresses().dataset(), &editor);
        preview.RTFTemplate().loadRtf(rtf);
        dialogs().showWindow(preview);
    });
    if (dialogs().showWindow(editor))
        model_.finishEdit(start, editor.description(), editor.document());
    fillList();
    SetLetterButtons();
}

void TqVLetters::CloneButtonClick() {
    if (model_.Clone())
        fillList();
}

void TqVLetters::DeleteButtonClick() {
    if (model_.Delete())
        fillList();
    SetLetterButtons();
}

void TqVLetters::PrinterSetupClick() {
    print::TReportPrinter printer(print::PrinterDevice::shared());
    printer.PrinterSetupDialog();
    showPrinter();
}

void TqVLetters::PrintButtonClick() {
    if (!model_.letterButtonsEnabled())
        return;
    readControls();
    print::PrinterDevice& device = print::PrinterDevice::shared();
    // The job changes nothing until it starts; the list comes back as it was when it ends.
    LetterPrintJob job(model_.addresses(), model_.scope, model_.copies());
    job.setTitle(model_.table().description());
    TLetterPrint status(job, device, this);
    if (!status.printer().PrintDialog())
        return;
    showPrinter();
    reportLoad(model_.table().LoadRichText(job.Template()));
    if (Status started = job.start(); !started) {
        dialogs().information(started.message());
        return;
    }
    if (job.startMoved())
        dialogs().information(LetterPrintJob::kOutOfRange);
    dialogs().showWindow(status);
}

void TqVLetters::PreviewButtonClick() {
    if (!model_.letterButtonsEnabled())
        return;
    TRTFPreviewForm preview(model_.addresses().dataset(), this);
    reportLoad(model_.table().LoadRichText(preview.RTFTemplate()));
    dialogs().showWindow(preview);
}

}  // namespace qorvel::letters
