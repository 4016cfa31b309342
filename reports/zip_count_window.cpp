#include "reports/zip_count_window.h"

#include "data/dataset.h"
#include "data/dialog_service.h"
#include "data/printer_presence.h"
#include "print/printer_device.h"
#include "reports/printout_run.h"
#include "reports/zip_counts.h"
#include "ui/bell.h"
#include "ui/help_window.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qorvel::reports {

namespace {

constexpr int kHelpTopic = 1002;
constexpr int kRedrawMilliseconds = 40;  // the status line is redrawn no oftener while counting

const QString kCountingCaption = QStringLiteral("Counting the number of occurrences of each zip code:");
const QString kFinishedCaption = QStringLiteral("Finished counting. Press Print or Preview for the report");

}  // namespace

// --- The report's status window ----------------------------------------------------------

TZipReport::TZipReport(Mode mode, const QStringList& lines, QWidget* parent)
    : PrintDriverWindow(mode, job_, print::PrinterDevice::shared(), parent), job_(lines) {}

QString TZipReport::finalFormat(Outcome outcome) const {
    const bool printing = mode() == Mode::Print;
    switch (outcome) {
    case Outcome::Completed: return printing ? QStringLiteral("\rPrint Completed!") : QStringLiteral("\rPreview Ready!");
    case Outcome::Canceled: return printing ? QStringLiteral("\rPrint Canceled!") : QStringLiteral("\rPreview Canceled!");
    default: return PrintDriverWindow::finalFormat(outcome);
    }
}

// --- The count window ------------------------------------------------------------------------

TCountZipCodes::TCountZipCodes(Dataset& table, QWidget* parent) : QDialog(parent), table_(table) {
    setWindowTitle(QStringLiteral("Count Zip Codes"));
    caption_ = new QLabel(kCountingCaption, this);
    caption_->setWhatsThis(QStringLiteral("Says whether the count is running or finished."));

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("counts"));
    list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    list_->setMinimumSize(260, 220);
    list_->setWhatsThis(QStringLiteral(
        "Each ZIP or postal code with the number of records that carry it. Valid US ZIP codes come first, in order "
        "(a ZIP+4 counts under its first five digits); after two empty lines come the other codes, such as foreign "
        "postal codes, and last BLANK, the records without one. Only the records of the current filter are "
        "counted."));

    auto* statusCaption = new QLabel(QStringLiteral("Status:"), this);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setMinimumWidth(220);
    status_->setWhatsThis(QStringLiteral("What the count is doing: the record it is reading, or how many it counted."));
    gauge_ = new QProgressBar(this);
    gauge_->setTextVisible(false);
    gauge_->setWhatsThis(QStringLiteral("How far through the records the count is."));

    print_ = new QPushButton(QStringLiteral("Print"), this);
    print_->setWhatsThis(QStringLiteral("Prints the ZIP code count report: the counts in four columns a page."));
    preview_ = new QPushButton(QStringLiteral("Preview"), this);
    preview_->setWhatsThis(QStringLiteral("Shows the report's pages on the screen as they would print."));
    setup_ = new QPushButton(QStringLiteral("Printer Setup"), this);
    setup_->setWhatsThis(QStringLiteral("Chooses the printer, paper, paper source and orientation of the report."));
    ok_ = new QPushButton(QStringLiteral("Ok"), this);
    ok_->setDefault(true);
    ok_->setWhatsThis(QStringLiteral("Closes the window."));
    help_ = new QPushButton(QStringLiteral("Help"), this);
    help_->setWhatsThis(QStringLiteral("Opens the help page of this window."));
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setWhatsThis(QStringLiteral("Stops the count (after asking) and closes the window."));
    mouseHelp_ = makeMouseHelpButton(this);

    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(statusCaption);
    statusRow->addWidget(status_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mouseHelp_);
    buttons->addStretch();
    for (QPushButton* b : {print_, preview_, setup_, ok_, help_, cancel_})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_);
    layout->addWidget(list_, 1);
    layout->addLayout(statusRow);
    layout->addWidget(gauge_);
    layout->addLayout(buttons);

    connect(print_, &QPushButton::clicked, this, &TCountZipCodes::PrintButtonClick);
    connect(preview_, &QPushButton::clicked, this, &TCountZipCodes::PreviewButtonClick);
    connect(setup_, &QPushButton::clicked, this, [] { printerSetup(); });
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(help_, &QPushButton::clicked, this, [this] { showHelpTopic(kHelpTopic, this); });
    connect(cancel_, &QPushButton::clicked, this, &TCountZipCodes::CancelButtonClick);
    showButtons(true);
    gauge_->hide();
}

TCountZipCodes::~TCountZipCodes() = default;

QPushButton* TCountZipCodes::button(const QString& text) const {
    for (QPushButton* b : {print_, preview_, setup_, ok_, help_, cancel_})
        if (b->text() == text)
            return b;
    return nullptr;
}

void TCountZipCodes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!activated_) {
        activated_ = true;
        QTimer::singleShot(0, this, &TCountZipCodes::DoTheSort);
    }
}

void TCountZipCodes::reject() {
    // Escape or the title bar's close button while counting is the Cancel button.
    if (counting_)
        CancelButtonClick();
    else
        QDialog::reject();
}

void TCountZipCodes::showButtons(bool idle) {
    for (QPushButton* b : {print_, preview_, setup_, ok_, help_})
        b->setVisible(idle);
    mouseHelp_->setVisible(idle);
    cancel_->setVisible(!idle);
    if (!idle)
        cancel_->setFocus();
}

bool TCountZipCodes::progress(uint32_t recno, uint32_t done) {
    if (!shown_.isValid() || shown_.elapsed() >= kRedrawMilliseconds) {
        status_->setText(QStringLiteral("Reading record %1").arg(recno));
        gauge_->setValue(int(std::min<uint32_t>(done, uint32_t(gauge_->maximum()))));
        QCoreApplication::processEvents();
        shown_.restart();
    }
    return !cancelRequested_;
}

void TCountZipCodes::DoTheSort() {
    if (counted_ || counting_)
        return;
    counting_ = true;
    cancelRequested_ = false;
    lines_.clear();
    list_->clear();
    caption_->setText(kCountingCaption);
    showButtons(false);
    status_->setText(QStringLiteral("Reading database records..."));
    gauge_->setRange(0, int(std::min<uint32_t>(table_.recordCount(), INT32_MAX)));
    gauge_->setValue(0);
    gauge_->show();
    shown_.invalidate();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    QCoreApplication::processEvents();

    Result<ZipCounts> counts = countZipCodes(table_, [this](uint32_t recno, uint32_t done) { return progress(recno, done); });
    if (counts) {
        status_->setText(QStringLiteral("Sorting Zip Codes..."));
        QCoreApplication::processEvents();
        lines_ = counts->tallies.lines();
    }

    QApplication::restoreOverrideCursor();
    counting_ = false;
    gauge_->hide();
    showButtons(true);
    if (!counts) {
        if (counts.message().isEmpty()) {
            // Cancelled by the user: the window has nothing to offer.
            QDialog::reject();
            return;
        }
        status_->setText(QStringLiteral("The count failed."));
        dialogs().error(counts.message());
        return;
    }
    list_->addItems(lines_);
    counted_ = true;
    ringBell();
    caption_->setText(kFinishedCaption);
    status_->setText(QStringLiteral("%1 records counted").arg(QLocale().toString(counts->records)));
    ok_->setFocus();
}

void TCountZipCodes::CancelButtonClick() {
    if (!counting_) {
        QDialog::reject();
        return;
    }
    if (dialogs().question(QStringLiteral("CANCEL"), QStringLiteral("Cancel Count?"), false))
        cancelRequested_ = true;
}

void TCountZipCodes::PrintButtonClick() {
    DoTheSort();
    if (counted_)
        DoThePrintJob(false);
}

void TCountZipCodes::PreviewButtonClick() {
    DoTheSort();
    if (counted_)
        DoThePrintJob(true);
}

void TCountZipCodes::DoThePrintJob(bool preview) {
    if (Status printers = PrinterPresenceCheck(printerSystem()); !printers) {
        dialogs().information(printers.message());
        return;
    }
    TZipReport report(preview ? TZipReport::Mode::Preview : TZipReport::Mode::Print, lines_, this);
    runPrintout(report, QStringLiteral("Preview Zipcode Count"), 100);
}

}  // namespace qorvel::reports
