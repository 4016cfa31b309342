#include "reports/report_setup.h"

#include "data/address_list.h"
#include "data/borrowed_table.h"
#include "data/dataset_model.h"
#include "data/dialog_service.h"
#include "print/printer_device.h"
#include "reports/report_designer.h"
#include "reports/report_dispatch.h"
#include "reports/report_layout_file.h"
#include "ui/help_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

namespace qorvel::reports {

namespace {

constexpr int kHelpTopic = 1087;

QPushButton* button(const QString& text, const QString& name, const QString& whatsThis, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setWhatsThis(whatsThis);
    return b;
}

}  // namespace

TReportSetup::TReportSetup(AddressList& list, QWidget* parent)
    : QDialog(parent), model_(list), printer_(print::PrinterDevice::shared()) {
    setWindowTitle(QStringLiteral("Print Report"));
    ready_ = model_.open();

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("Tabs"));
    tabs_->addTab(buildBuiltInTab(), QStringLiteral("Built In Reports"));
    tabs_->addTab(buildDesignerTab(), QStringLiteral("Report Designer"));
    tabs_->setWhatsThis(QStringLiteral("Built In Reports prints one of four ready-made lists; Report Designer prints "
                                       "the reports you designed yourself."));
    whatToPrint_ = buildWhatToPrint();

    ok_ = button(QStringLiteral("Ok"), QStringLiteral("Ok"), QStringLiteral("Closes the window."), this);
    print_ = button(QStringLiteral("Print"), QStringLiteral("Print"),
                    QStringLiteral("Prints the chosen report, after asking which printer and pages."), this);
    preview_ = button(QStringLiteral("Preview"), QStringLiteral("Preview"),
                      QStringLiteral("Shows the chosen report's pages on the screen as they will print."), this);
    printerSetup_ = button(QStringLiteral("Printer Setup"), QStringLiteral("PrinterSetup"),
                           QStringLiteral("Chooses the printer, paper and paper source."), this);
    help_ = button(QStringLiteral("Help"), QStringLiteral("Help"), QStringLiteral("Explains this window."), this);
    ok_->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(tabs_, 1);
    top->addWidget(whatToPrint_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(makeMouseHelpButton(this));
    buttons->addStretch();
    for (QPushButton* b : {ok_, print_, preview_, printerSetup_, help_})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(print_, &QPushButton::clicked, this, &TReportSetup::PrintButtonClick);
    connect(preview_, &QPushButton::clicked, this, &TReportSetup::PreviewButtonClick);
    connect(printerSetup_, &QPushButton::clicked, this, &TReportSetup::PrinterSetupButtonClick);
    connect(help_, &QPushButton::clicked, this, [this] { showHelpTopic(kHelpTopic, this); });
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
        model_.builtInTab = index == 0;
        SetReportButtons();
    });
    SetReportButtons();
}

TReportSetup::~TReportSetup() {
    // The grid's model reads the report table, which goes before the widgets do.
    grid_->setModel(nullptr);
    delete gridModel_;
}

QWidget* TReportSetup::buildBuiltInTab() {
    auto* page = new QWidget(this);
    list_ = new QListWidget(page);
    list_->setObjectName(QStringLiteral("SelectReport"));
    for (const BuiltInReport& r : builtInReports())
        list_->addItem(r.listEntry);
    list_->setCurrentRow(0);
    list_->setWhatsThis(QStringLiteral("The report to print. The first three leave out records whose last name (or, "
                                       "for the third, organization) is empty."));
    auto* caption = new QLabel(QStringLiteral("Select Report:"), page);
    caption->setBuddy(list_);
    printMemo_ = new QCheckBox(QStringLiteral("Print Memo"), page);
    printMemo_->setObjectName(QStringLiteral("PrintMemo"));
    printMemo_->setWhatsThis(QStringLiteral("Prints each record's memo below it, on a lightly shaded band."));
    printCodes_ = new QCheckBox(QStringLiteral("Print Codes"), page);
    printCodes_->setObjectName(QStringLiteral("PrintCodes"));
    printCodes_->setWhatsThis(QStringLiteral("Prints each record's codes on a line of their own below it."));
    title_ = new QLineEdit(model_.builtIn.title, page);
    title_->setObjectName(QStringLiteral("ReportTitle"));
    title_->setWhatsThis(QStringLiteral("The title printed at the top of every page."));
    auto* titleCaption = new QLabel(QStringLiteral("Report Title"), page);
    titleCaption->setBuddy(title_);

    auto* layout = new QGridLayout(page);
    layout->addWidget(caption, 0, 0, 1, 2);
    layout->addWidget(list_, 1, 0, 1, 2);
    layout->addWidget(printMemo_, 2, 0);
    layout->addWidget(printCodes_, 2, 1);
    layout->addWidget(titleCaption, 3, 0);
    layout->addWidget(title_, 3, 1);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0)
            return;
        model_.chooseBuiltIn(row);
        title_->setText(model_.builtIn.title);
    });
    return page;
}

QWidget* TReportSetup::buildDesignerTab() {
    auto* page = new QWidget(this);
    grid_ = new QTableView(page);
    grid_->setObjectName(QStringLiteral("Reports"));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setWhatsThis(QStringLiteral("The reports you designed. Choose one to print, change, copy or delete it."));
    Dataset& reports = model_.reports();
    if (ready_.ok()) {
        for (const char* hidden : {"LAYOUT", "BINARY"})
            reports.setFieldVisible(QLatin1String(hidden), false);
        if (DatasetField* d = reports.field(QStringLiteral("DESCRIPT"))) {
            d->displayLabel = QStringLiteral("Description");
            d->size = 50;
        }
        gridModel_ = new DatasetModel(reports, this);
        grid_->setModel(gridModel_);
        connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& index) {
                    if (index.isValid() && model_.reports().recNo() != gridModel_->recnoAt(index.row()))
                        model_.reports().goToRecord(gridModel_->recnoAt(index.row()));
                    SetReportButtons();
                });
        connect(gridModel_, &DatasetModel::rowsReloaded, this, &TReportSetup::showCurrentRow);
        connect(&reports, &Dataset::recordChanged, this, &TReportSetup::showCurrentRow);
    }
    modify_ = button(QStringLiteral("Modify"), QStringLiteral("Modify"),
                     QStringLiteral("Changes the chosen report in the report designer."), page);
    new_ = button(QStringLiteral("New"), QStringLiteral("New"),
                  QStringLiteral("Designs a new report in the report designer."), page);
    delete_ = button(QStringLiteral("Delete"), QStringLiteral("Delete"),
                     QStringLiteral("Deletes the chosen report and its layout, after asking."), page);
    clone_ = button(QStringLiteral("Clone"), QStringLiteral("Clone"),
                    QStringLiteral("Makes a copy of the chosen report, named \"Clone of\" and its description."), page);
    connect(modify_, &QPushButton::clicked, this, &TReportSetup::ModifyButtonClick);
    connect(new_, &QPushButton::clicked, this, &TReportSetup::NewButtonClick);
    connect(delete_, &QPushButton::clicked, this, &TReportSetup::DeleteButtonClick);
    connect(clone_, &QPushButton::clicked, this, &TReportSetup::CloneButtonClick);

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {modify_, new_, delete_, clone_})
        side->addWidget(b);
    side->addStretch();
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(grid_, 1);
    layout->addLayout(side);
    return page;
}

QGroupBox* TReportSetup::buildWhatToPrint() {
    auto* box = new QGroupBox(QStringLiteral("What to Print"), this);
    box->setObjectName(QStringLiteral("WhatToPrint"));
    all_ = new QRadioButton(QStringLiteral("All records"), box);
    all_->setObjectName(QStringLiteral("AllRecords"));
    all_->setWhatsThis(QStringLiteral("Prints every record of the file, whatever the filter."));
    matching_ = new QRadioButton(QStringLiteral("Records matching filter"), box);
    matching_->setObjectName(QStringLiteral("MatchingFilter"));
    matching_->setWhatsThis(QStringLiteral("Prints the records the filter lets through. Offered while a filter is set."));
    current_ = new QRadioButton(QStringLiteral("Only current record"), box);
    current_->setObjectName(QStringLiteral("CurrentRecord"));
    current_->setWhatsThis(QStringLiteral("Prints only the record shown in the main window."));
    startFromCurrent_ = new QCheckBox(QStringLiteral("Start from current record"), box);
    startFromCurrent_->setObjectName(QStringLiteral("StartFromCurrent"));
    startFromCurrent_->setWhatsThis(QStringLiteral("Starts with the record shown in the main window instead of the "
                                                   "first one, and prints from there to the end."));
    oneRecordPerPage_ = new QCheckBox(QStringLiteral("One Record Per Page"), box);
    oneRecordPerPage_->setObjectName(QStringLiteral("OneRecordPerPage"));
    oneRecordPerPage_->setWhatsThis(QStringLiteral("Starts a new page for every record."));
    matching_->setEnabled(model_.filterOffered());
    (model_.scope.choice == RecordScope::Choice::MatchingFilter ? matching_ : all_)->setChecked(true);
    auto* layout = new QVBoxLayout(box);
    for (QWidget* w : std::initializer_list<QWidget*>{all_, matching_, current_, startFromCurrent_, oneRecordPerPage_})
        layout->addWidget(w);
    layout->addStretch();
    return box;
}

void TReportSetup::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    SetReportButtons();
    showCurrentRow();
}

void TReportSetup::showCurrentRow() {
    if (!gridModel_)
        return;
    const int row = gridModel_->rowOf(model_.reports().recNo());
    if (row >= 0 && grid_->currentIndex().row() != row)
        grid_->setCurrentIndex(gridModel_->index(row, 0));
    SetReportButtons();
}

void TReportSetup::SetReportButtons() {
    const ReportButtons b = model_.buttons();
    modify_->setEnabled(b.modify);
    delete_->setEnabled(b.del);
    clone_->setEnabled(b.clone);
    grid_->setEnabled(b.grid);
    print_->setEnabled(b.print);
    preview_->setEnabled(b.preview);
    whatToPrint_->setEnabled(b.whatToPrint);
    whatToPrint_->setVisible(b.whatToPrint);
    oneRecordPerPage_->setVisible(b.oneRecordPerPage);
}

void TReportSetup::takeChoices() {
    model_.builtIn.report = std::max(0, list_->currentRow());
    model_.builtIn.title = title_->text();
    model_.builtIn.printMemo = printMemo_->isChecked();
    model_.builtIn.printCodes = printCodes_->isChecked();
    model_.scope.choice = current_->isChecked()    ? RecordScope::Choice::CurrentRecord
                          : matching_->isChecked() ? RecordScope::Choice::MatchingFilter
                                                   : RecordScope::Choice::AllRecords;
    model_.scope.startFromCurrent = startFromCurrent_->isChecked();
    model_.oneRecordPerPage = oneRecordPerPage_->isChecked();
}

void TReportSetup::run(RunMode mode) {
    takeChoices();
    Dataset& table = model_.list().dataset();
    if (model_.builtInTab) {
        DoPrintBuiltIns(table, model_.scope, model_.builtIn, mode, printer_, this);
    } else {
        const ReportDefinition report = model_.catalog().current();
        DoPrintUserDefined(table, model_.scope, ReportCatalog::layoutPath(report.fileName), model_.oneRecordPerPage,
                           mode, printer_, this);
    }
}

void TReportSetup::PrintButtonClick() {
    if (!printer_.PrintDialog())
        return;
    run(RunMode::Print);
}

void TReportSetup::PreviewButtonClick() { run(RunMode::Preview); }

void TReportSetup::PrinterSetupButtonClick() { printer_.PrinterSetupDialog(); }

void TReportSetup::NewButtonClick() {
    newReport_ = true;
    ModifyButtonClick();
}

void TReportSetup::ModifyButtonClick() {
    const bool isNew = std::exchange(newReport_, false);
    ReportCatalog& catalog = model_.catalog();
    if (!isNew && !catalog.reportIsCurrent())
        return;
    TReportDesigner designer(model_.list().dataset(), this);
    ReportDefinition definition;
    // A listed report without its layout file opens with empty bands; one whose file
    // cannot be read is not opened, and the file stays as it is.
    if (Status st = catalog.LoadReport(isNew, designer.bands(), designer.settings(), definition);
        !st && st.message() != kLayoutFileMissing) {
        dialogs().error(QStringLiteral("The report \"%1\" cannot be changed: its layout file %2 cannot be read (%3).")
                            .arg(definition.description.trimmed(), ReportCatalog::layoutPath(definition.fileName),
                                 st.message()));
        SetReportButtons();
        return;
    }
    designer.setDescription(definition.description.trimmed());
    designer.setLayoutCaption(definition.layoutCaption.trimmed());
    designer.Store = [&] {
        definition.description = designer.description();
        definition.layoutCaption = designer.layoutCaption();
        return catalog.SaveReport(isNew, definition, designer.bands(), designer.settings());
    };
    dialogs().showWindow(designer);
    SetReportButtons();
}

void TReportSetup::CloneButtonClick() {
    if (!model_.catalog().reportIsCurrent() || !dialogs().question(QStringLiteral("CLONE"), model_.cloneQuestion()))
        return;
    if (Status st = model_.catalog().CloneReport(); !st)
        dialogs().error(st.message());
    SetReportButtons();
}

void TReportSetup::DeleteButtonClick() {
    if (!model_.catalog().reportIsCurrent() || !dialogs().question(QStringLiteral("DELETE"), model_.deleteQuestion()))
        return;
    if (Status st = model_.catalog().DeleteReport(); !st)
        dialogs().error(st.message());
    SetReportButtons();
}

void showReportSetup(BorrowedTable& borrowed, QWidget* parent) {
    TReportSetup window(borrowed.list(), parent);
    if (!window.ready())
        dialogs().information(window.ready().message());
    else
        dialogs().showWindow(window);
}

}  // namespace qorvel::reports
