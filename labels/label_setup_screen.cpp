#include "label_setup_screen.h"

#include "data/address_list.h"
#include "data/dataset_model.h"
#include "data/dialog_service.h"
#include "data/program_directory.h"
#include "data/settings_file.h"
#include "data/system_tables.h"
#include "labels/label_definitions.h"
#include "labels/label_design_screen.h"
#include "labels/label_job.h"
#include "labels/label_positions_dialog.h"
#include "labels/label_printer.h"
#include "labels/presort_file.h"
#include "labels/sort_bulk_mail.h"
#include "layout/label_panel.h"
#include "layout/mailer_profile_dialog.h"
#include "print/preview_form.h"
#include "print/run_preview.h"
#include "print/printer_device.h"
#include "ui/command_button.h"
#include "ui/definition_grid.h"
#include "ui/help_window.h"
#include "ui/scope_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

namespace qorvel::labels {

namespace {

const char* const kDetails[] = {"Label Height", "Label Width", "Sheet Name",   "# Across",
                                "# Down",       "Paper Size",  "Paper Width", "Paper Height"};

QString inches(double v) { return QString::number(v, 'f', 3); }

}  // namespace

// The run as the window carries it out: questions and messages in boxes, the presort
// and status windows, and the preview afterwards.
class TLabelSetupScreen::RunHost final : public LabelRunHost {
public:
    explicit RunHost(TLabelSetupScreen& window) : window_(window) {}

    void information(const QString& text) override { dialogs().information(text); }
    bool proceedDespite(const QString& title, const QString& warning, const QString& question) override {
        return dialogs().question(title, warning + QStringLiteral("\n\n") + question, false);
    }
    std::optional<PresortSummary> presort(Dataset& table) override {
        TSortBulkMail sorter(table, presortFilePath(), &window_);
        dialogs().showWindow(sorter);
        return sorter.result();
    }
    print::TBaseReport& canvas(LabelJob& job, bool preview) override {
        status_ = std::make_unique<TLabelPrinter>(
            preview ? print::PrintDriverWindow::Mode::Preview : print::PrintDriverWindow::Mode::Print, job,
            print::PrinterDevice::shared(), &window_);
        return status_->report();
    }
    void run() override {
        print::showRunThenPreview(*status_, QStringLiteral("Preview Labels"), print::PreviewModel::kPageWidth,
                                  &window_);
    }

private:
    TLabelSetupScreen& window_;
    std::unique_ptr<TLabelPrinter> status_;
};

TLabelSetupScreen::TLabelSetupScreen(AddressList& list, QWidget* parent) : QDialog(parent), list_(list) {
    setObjectName(QStringLiteral("TLabelSetupScreen"));
    setWindowTitle(QStringLiteral("Print Labels"));
    setSizeGripEnabled(true);
    resize(720, 440);

    grid_ = makeDefinitionGrid(this);
    grid_->setWhatsThis(QStringLiteral("Your label definitions: each is a sheet of label stock with the layout "
                                       "printed on every label. Choose the one to print."));

    details_ = new QWidget(this);
    auto* detailForm = new QFormLayout(details_);
    for (const char* caption : kDetails) {
        auto* value = new QLabel(details_);
        value->setObjectName(QLatin1String(caption));
        detailForm->addRow(QLatin1String(caption) + QLatin1Char(':'), value);
    }
    details_->setWhatsThis(QStringLiteral("The sizes of the chosen definition's sheet, in inches."));

    auto button = [this](const char* name, const QString& text, const QString& help) {
        return commandButton(this, name, text, help);
    };
    QPushButton* newButton = button("New", QStringLiteral("&New"), QStringLiteral("Makes a new label definition."));
    QPushButton* modify = button("Modify", QStringLiteral("&Modify"),
                                 QStringLiteral("Changes the chosen definition's sheet and its name."));
    QPushButton* clone = button("Clone", QStringLiteral("&Clone"),
                                QStringLiteral("Copies the chosen definition, layout and all, as a new one."));
    QPushButton* remove = button("Delete", QStringLiteral("&Delete"),
                                 QStringLiteral("Deletes the chosen definition and its layout (you are asked first)."));
    QPushButton* print = button("Print", QStringLiteral("&Print"),
                                QStringLiteral("Prints the labels of the chosen definition for the records chosen "
                                               "under What to Print."));
    QPushButton* preview = button("Preview", QStringLiteral("Pre&view"),
                                  QStringLiteral("Shows the label sheets on the screen as they would print."));
    QPushButton* mailer = button("MailerProfile", QStringLiteral("Mailer P&rofile"),
                                 QStringLiteral("Sets the mailer's identifiers and the next serial number that "
                                                "Intelligent Mail barcodes carry."));
    QPushButton* ok = button("Ok", QStringLiteral("Ok"), QStringLiteral("Closes the window."));
    ok->setDefault(true);
    QPushButton* help = button("Help", QStringLiteral("Help"), QStringLiteral("Explains this window."));

    whatToPrint_ = new ScopeBox(
        {QStringLiteral("A label for every record of the table."),
         QStringLiteral("Labels for the records the main window's filter shows (only with a filter)."),
         QStringLiteral("A label for the main window's current record only."),
         QStringLiteral("Begins with the main window's current record instead of the first one.")},
        this);
    presortBox_ = new QCheckBox(QStringLiteral("Presort for Bulk Mail"), whatToPrint_);
    presortBox_->setObjectName(QStringLiteral("Presort"));
    presortBox_->setWhatsThis(QStringLiteral(
        "Prints in the order the post office takes presorted bulk mail: packages by 5-digit ZIP code, by its "
        "first three digits, and by area distribution centre, each beginning with a label naming it. Records "
        "without a US ZIP code are left out (you are told how many first)."));
    whatToPrint_->addOption(presortBox_);

    printerPanel_ = new QGroupBox(QStringLiteral("Printer"), this);
    printerPanel_->setObjectName(QStringLiteral("PrinterPanel"));
    printers_ = new QComboBox(printerPanel_);
    printers_->setObjectName(QStringLiteral("Printer"));
    printers_->setWhatsThis(QStringLiteral("The printer the labels go to."));
    printers_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    (new QVBoxLayout(printerPanel_))->addWidget(printers_);

    surface_ = new layout::TGLabelPanel(this);
    surface_->hide();

    auto* commands = new QVBoxLayout;
    for (QPushButton* b : {newButton, modify, clone, remove})
        commands->addWidget(b);
    commands->addStretch();
    commands->addWidget(mailer);
    auto* top = new QHBoxLayout;
    top->addWidget(grid_, 1);
    top->addWidget(details_);
    top->addLayout(commands);
    auto* options = new QHBoxLayout;
    options->addWidget(whatToPrint_);
    options->addWidget(printerPanel_, 0, Qt::AlignTop);
    options->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(makeMouseHelpButton(this));
    bottom->addStretch();
    for (QPushButton* b : {print, preview, ok, help})
        bottom->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(options);
    layout->addLayout(bottom);

    connect(newButton, &QPushButton::clicked, this, &TLabelSetupScreen::NewButtonClick);
    connect(modify, &QPushButton::clicked, this, &TLabelSetupScreen::ModifyButtonClick);
    connect(clone, &QPushButton::clicked, this, &TLabelSetupScreen::CloneButtonClick);
    connect(remove, &QPushButton::clicked, this, &TLabelSetupScreen::DeleteButtonClick);
    connect(print, &QPushButton::clicked, this, &TLabelSetupScreen::PrintNowClick);
    connect(preview, &QPushButton::clicked, this, &TLabelSetupScreen::PreviewButtonClick);
    connect(mailer, &QPushButton::clicked, this, &TLabelSetupScreen::MailerProfileClick);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(help, &QPushButton::clicked, this, [this] { showHelpTopic(kHelpTopic, this); });
    connect(whatToPrint_, &ScopeBox::clicked, this, &TLabelSetupScreen::scopeClicked);
    connect(printers_, &QComboBox::activated, this, [](int index) { print::PrinterDevice::shared().SetPrinterIndex(index); });

    // Without a filter there is nothing for "Records matching filter" to match.
    scopeButton(RecordScope::Choice::MatchingFilter)->setEnabled(RecordScope::offered(RecordScope::Choice::MatchingFilter, list_.filterSet()));
    scopeButton(RecordScope::initial(list_.filterSet()).choice)->setChecked(true);

    if (Status st = OpenLabelTable(labels_); !st) {
        dialogs().information(st.message());
        return;
    }
    opened_ = true;
    labels_.setQuery(QStringLiteral("not DELETED()"));
    labels_.first();
    for (const DatasetField& f : labels_.fields())
        labels_.setFieldVisible(f.name, f.name == QLatin1String("DESCRIPT"));
    labels_.field(QStringLiteral("DESCRIPT"))->displayLabel = QStringLiteral("Label Definition");
    rows_ = new DatasetModel(labels_, this);
    grid_->setModel(rows_);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& row) {
        if (row.isValid())
            labels_.goToRecord(rows_->recnoAt(row.row()));
        ReadLabelSetup();
    });
    connect(rows_, &DatasetModel::rowsReloaded, this, &TLabelSetupScreen::selectCurrentRow);
}

TLabelSetupScreen::~TLabelSetupScreen() {
    // The list's rows come from the table, which goes before the window's children.
    grid_->setModel(nullptr);
    delete rows_;
}

void TLabelSetupScreen::MailerProfileClick() {
    layout::TMailerProfileDialog dialog(settingsFile(), this);
    dialogs().showWindow(dialog);
}

QPushButton* TLabelSetupScreen::button(const QString& name) const { return findChild<QPushButton*>(name); }

QRadioButton* TLabelSetupScreen::scopeButton(RecordScope::Choice choice) const { return whatToPrint_->button(choice); }
QCheckBox* TLabelSetupScreen::startFromCurrentBox() const { return whatToPrint_->startFromCurrentBox(); }
QGroupBox* TLabelSetupScreen::whatToPrintPanel() const { return whatToPrint_; }

QString TLabelSetupScreen::detail(const QString& caption) const {
    const QLabel* value = details_->findChild<QLabel*>(caption);
    return value ? value->text() : QString();
}

void TLabelSetupScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!activated_) {
        activated_ = true;
        FormActivate();
    }
}

void TLabelSetupScreen::FormActivate() {
    ReadLabelSetup();
    selectCurrentRow();
    refreshPrinters();
    SetLabelButtons();
    // A presort file of an earlier session belongs to records that may have changed.
    QFile::remove(presortFilePath());
}

void TLabelSetupScreen::refreshPrinters() {
    print::PrinterDevice& device = print::PrinterDevice::shared();
    printers_->clear();
    printers_->addItems(device.Printers());
    if (device.PrinterIndex() >= 0)
        printers_->setCurrentIndex(device.PrinterIndex());
}

void TLabelSetupScreen::selectCurrentRow() {
    if (!rows_)
        return;
    const int row = rows_->rowOf(labels_.recNo());
    if (row >= 0)
        grid_->setCurrentIndex(rows_->index(row, 0));
}

void TLabelSetupScreen::ReadLabelSetup() {
    const bool none = !opened_ || labels_.isEmpty() || labels_.recNo() == 0;
    definition_ = none ? LabelDefinition::emptyTableDefault() : labels::ReadLabelSetup(labels_);
    showDetails();
}

void TLabelSetupScreen::showDetails() {
    const LabelDefinition& d = definition_;
    const bool none = !opened_ || labels_.isEmpty();
    const QString values[] = {inches(d.labelHeight), inches(d.labelWidth), d.sheetName(),
                              QString::number(d.across), QString::number(d.down), d.paperCode.trimmed(),
                              inches(d.sheetWidth), inches(d.sheetHeight)};
    for (size_t i = 0; i < std::size(kDetails); ++i)
        details_->findChild<QLabel*>(QLatin1String(kDetails[i]))->setText(none ? QString() : values[i]);
}

void TLabelSetupScreen::SetLabelButtons() {
    const bool any = opened_ && !labels_.isEmpty();
    for (const char* name : {"Modify", "Print", "Preview", "Delete", "Clone"})
        button(QLatin1String(name))->setEnabled(any);
    grid_->setEnabled(any);
    whatToPrint_->setVisible(any);
    printerPanel_->setVisible(any);
}

RecordScope TLabelSetupScreen::scope() const { return whatToPrint_->scope(); }

bool TLabelSetupScreen::presortChecked() const { return presortBox_->isChecked(); }

void TLabelSetupScreen::scopeClicked() {
    // Another set of records: a presort made for the last one no longer fits.
    presort_.done = false;
    if (scopeButton(RecordScope::Choice::CurrentRecord)->isChecked()) {
        presortBox_->setChecked(false);
        presortBox_->setEnabled(false);
    } else {
        presortBox_->setEnabled(true);
    }
}

// --- Definitions ----------------------------------------------------------------------------

void TLabelSetupScreen::NewButtonClick() { modify(true); }

void TLabelSetupScreen::ModifyButtonClick() { modify(false); }

void TLabelSetupScreen::modify(bool isNew) {
    LabelDefinition d = isNew ? LabelDefinition::newDefinition() : labels::ReadLabelSetup(labels_);
    if (isNew)
        d.description = QStringLiteral("<New Label>");
    Dataset& addresses = list_.dataset();
    const uint32_t shownRecord = addresses.recNo();
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        TLabelDesignScreen screen(d, isNew, &addresses, this);
        layout::TGLabelPanel& surface = screen.surface();
        const QString path = d.layoutFile.isEmpty() ? QString() : layoutFilePath(d.layoutFile);
        if (!isNew && !path.isEmpty() && QFile::exists(path)) {
            // A layout that cannot be read is left as it is: saving over it would lose it.
            if (engine::Status st = surface.LoadLayout(path); !st) {
                QApplication::restoreOverrideCursor();
                dialogs().error(Status::From(st).message());
                return;
            }
        } else if (!isNew) {
            // A layout file that has gone is started afresh, empty, under a new name.
            d.layoutFile = nextLayoutFileName(homePath(QStringLiteral("sysdata")));
        }
        QApplication::restoreOverrideCursor();
        const bool saved = dialogs().showWindow(screen);
        // The record buttons of the design screen move the table; the main window
        // gets it back on the record it showed.
        if (shownRecord != 0 && addresses.recNo() != shownRecord)
            addresses.goToRecord(shownRecord);
        if (!saved)
            return;
        LabelDefinition designed = screen.definition();
        if (!isNew)
            designed.layoutFile = d.layoutFile;
        Status st;
        if (isNew) {
            st = addDefinition(labels_, designed, surface);
        } else {
            surface.PrepareAllForSave();
            st = Status::From(surface.SaveLayout(layoutFilePath(designed.layoutFile)));
            if (st)
                st = updateDefinition(labels_, designed);
        }
        if (!st)
            dialogs().error(st.message());
    }
    selectCurrentRow();
    refreshPrinters();
    SetLabelButtons();
    ReadLabelSetup();
}

void TLabelSetupScreen::CloneButtonClick() {
    if (!dialogs().question(QStringLiteral("CLONE"), QStringLiteral("Clone \"%1\"?").arg(definition_.description)))
        return;
    if (Status st = cloneDefinition(labels_, *surface_); !st)
        dialogs().information(st.message());
    surface_->ClearElements();
    selectCurrentRow();
    SetLabelButtons();
    ReadLabelSetup();
}

void TLabelSetupScreen::DeleteButtonClick() {
    if (!dialogs().question(QStringLiteral("DELETE"), QStringLiteral("Delete \"%1\"?").arg(definition_.description)))
        return;
    if (Status st = deleteDefinition(labels_); !st)
        dialogs().error(st.message());
    labels_.first();
    selectCurrentRow();
    SetLabelButtons();
    ReadLabelSetup();
}

// --- Printing -------------------------------------------------------------------------------

void TLabelSetupScreen::PrintNowClick() { run(false); }

void TLabelSetupScreen::PreviewButtonClick() { run(true); }

void TLabelSetupScreen::run(bool preview) {
    surface_->ClearElements();
    ReadLabelSetup();
    preview_ = preview;
    if (DoPageSetup())
        DoPrint();
}

bool TLabelSetupScreen::DoPageSetup() {
    const LabelDefinition& d = definition_;
    TSelectSpecificLabels dialog(SheetLayout::of(d), d.sheetWidth, d.sheetHeight, mask_, copies_, presortChecked(),
                                 this);
    if (!dialogs().showWindow(dialog))
        return false;
    mask_ = dialog.mask();
    // Copies are hidden with presort; the number chosen before stays for later runs.
    if (!presortChecked())
        copies_ = std::max(1, dialog.copies());
    refreshPrinters();
    return true;
}

void TLabelSetupScreen::DoPrint() {
    LabelRunRequest request;
    request.definition = definition_;
    request.scope = scope();
    request.presort = presortChecked();
    request.mask = mask_;
    request.copies = copies_;
    request.preview = preview_;
    RunHost host(*this);
    const LabelRunResult result = labels::DoPrint(list_, *surface_, request, presort_, host);
    if (result.end == LabelRunResult::End::Refused)
        dialogs().information(result.message);
}

}  // namespace qorvel::labels
