#include "reports/record_printout_window.h"

#include "data/dataset.h"
#include "print/preview_model.h"
#include "print/printer_device.h"
#include "reports/printout_run.h"
#include "ui/help_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace qorvel::reports {

namespace {
constexpr int kHelpTopic = 1088;
constexpr int kRows = 7;  // boxes a column
}  // namespace

// --- The printout's status window ----------------------------------------------------------

TSingleRecordPrint::TSingleRecordPrint(Mode mode, Dataset& table, PrintoutChoices choices, QWidget* parent)
    : PrintDriverWindow(mode, job_, print::PrinterDevice::shared(), parent), job_(table, choices) {}

QString TSingleRecordPrint::finalFormat(Outcome outcome) const {
    const bool printing = mode() == Mode::Print;
    switch (outcome) {
    case Outcome::Completed:
        return printing ? QStringLiteral("\rReport Print Completed!") : QStringLiteral("\rReport Preview Ready!");
    case Outcome::Canceled:
        return printing ? QStringLiteral("\rReport Print Canceled!") : QStringLiteral("\rReport Preview Canceled!");
    case Outcome::Failed:
        return printing ? QStringLiteral("\rReport Print Failed!") : QStringLiteral("\rReport Preview Failed!");
    default: return PrintDriverWindow::finalFormat(outcome);
    }
}

// --- The window ----------------------------------------------------------------------------

TPrintCurrentRecord::TPrintCurrentRecord(Dataset& table, QWidget* parent) : QDialog(parent), table_(table) {
    setWindowTitle(QStringLiteral("Print Current Record"));
    auto* group = new QGroupBox(QStringLiteral("Fields to Print"), this);
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < kPrintoutFields; ++i) {
        const PrintoutField& f = printoutFields()[size_t(i)];
        auto* b = new QCheckBox(QLatin1String(f.choice), group);
        b->setWhatsThis(i == kMemoChoice
                            ? QStringLiteral("Prints the memo below the fields, in italics, over as many pages as it needs.")
                            : QStringLiteral("Prints the record's %1, labelled \"%2\".")
                                  .arg(QString::fromLatin1(f.choice).toLower(), QLatin1String(f.label)));
        grid->addWidget(b, i % kRows, i / kRows);
        boxes_[size_t(i)] = b;
    }
    all_ = new QCheckBox(QStringLiteral("All"), group);
    all_->setWhatsThis(QStringLiteral("Ticks every field, or clears them all."));
    grid->addWidget(all_, kRows, 0);
    connect(all_, &QCheckBox::clicked, this, &TPrintCurrentRecord::AllClick);

    print_ = new QPushButton(QStringLiteral("&Print"), this);
    print_->setDefault(true);
    print_->setWhatsThis(QStringLiteral("Prints the current record with the fields ticked."));
    preview_ = new QPushButton(QStringLiteral("Pre&view"), this);
    preview_->setWhatsThis(QStringLiteral("Shows the printout on the screen as it would print."));
    setup_ = new QPushButton(QStringLiteral("Printer &Setup"), this);
    setup_->setWhatsThis(QStringLiteral("Chooses the printer, paper, paper source and orientation."));
    cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel_->setWhatsThis(QStringLiteral("Closes the window."));
    help_ = new QPushButton(QStringLiteral("&Help"), this);
    help_->setWhatsThis(QStringLiteral("Opens the help page of this window."));
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {print_, preview_, setup_, cancel_, help_})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(makeMouseHelpButton(this), 0, Qt::AlignRight);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addLayout(buttons);

    connect(print_, &QPushButton::clicked, this, [this] { run(print::PrintDriverWindow::Mode::Print); });
    connect(preview_, &QPushButton::clicked, this, [this] { run(print::PrintDriverWindow::Mode::Preview); });
    connect(setup_, &QPushButton::clicked, this, [] { printerSetup(); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(help_, &QPushButton::clicked, this, [this] { showHelpTopic(kHelpTopic, this); });
}

PrintoutChoices TPrintCurrentRecord::choices() const {
    PrintoutChoices c;
    for (int i = 0; i < kPrintoutFields; ++i)
        c.set(size_t(i), boxes_[size_t(i)]->isChecked());
    return c;
}

QCheckBox* TPrintCurrentRecord::box(const QString& choice) const {
    if (choice == all_->text())
        return all_;
    for (QCheckBox* b : boxes_)
        if (b->text() == choice)
            return b;
    return nullptr;
}

QPushButton* TPrintCurrentRecord::button(const QString& text) const {
    for (QPushButton* b : {print_, preview_, setup_, cancel_, help_})
        if (b->text().remove(QLatin1Char('&')) == text)
            return b;
    return nullptr;
}

void TPrintCurrentRecord::AllClick(bool checked) {
    for (QCheckBox* b : boxes_)
        b->setChecked(checked);
}

void TPrintCurrentRecord::run(print::PrintDriverWindow::Mode mode) {
    TSingleRecordPrint report(mode, table_, choices(), this);
    runPrintout(report, QStringLiteral("Preview Report"), print::PreviewModel::kPageWidth);
}

}  // namespace qorvel::reports
