#include "dup_check_window.h"

#include "data/dialog_service.h"
#include "data/program_directory.h"
#include "ui/help_window.h"
#include "utilities/found_records_panel.h"
#include "utilities/maintenance_parts.h"
#include "utilities/record_grid.h"
#include "utilities/run_progress.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qorvel {

namespace {
constexpr int kHelpTopic = 1044;

QString foundText(int count) { return QStringLiteral("Found %1 possible duplicates").arg(count); }
}  // namespace

TDupCheck::TDupCheck(AddressList& list, QWidget* parent)
    : QDialog(parent),
      list_(list),
      check_(list.dataset(), ProgramDirectory() + QStringLiteral("_chkdup.idx")),
      columns_(list.dataset()) {
    setWindowTitle(QStringLiteral("Check and Repair Duplicates"));
    setSizeGripEnabled(true);

    setup_ = new QGroupBox(QStringLiteral("Duplicate Record Check Setup"), this);
    auto* what = new QGroupBox(QStringLiteral("What to check:"), setup_);
    auto* whatLayout = new QVBoxLayout(what);
    const char* captions[] = {"&Last + First", "Last + &First Initial", "&Street Address"};
    const char* tips[] = {"Records with the same last and first name.",
                          "Records with the same last name and the same first letter of the first name.",
                          "Records whose street address begins with the same characters."};
    for (int i = 0; i < 3; ++i) {
        kinds_[i] = new QRadioButton(QString::fromLatin1(captions[i]), what);
        kinds_[i]->setWhatsThis(QString::fromLatin1(tips[i]));
        whatLayout->addWidget(kinds_[i]);
    }
    kinds_[0]->setChecked(true);
    streetCharsLabel_ = new QLabel(QStringLiteral("Check how many characters of street address (max 30)"), setup_);
    streetChars_ = new QSpinBox(setup_);
    streetChars_->setRange(1, DupCheck::kMaxStreetChars);
    streetChars_->setValue(DupCheck::kMaxStreetChars);
    streetChars_->setWhatsThis(
        QStringLiteral("How many characters at the start of the street address must agree. "
                       "Fewer characters find more: 123 Main St. and 123 Main Street agree "
                       "in their first 10."));
    streetCharsLabel_->setBuddy(streetChars_);
    auto* charsRow = new QHBoxLayout;
    charsRow->addWidget(streetCharsLabel_);
    charsRow->addWidget(streetChars_);
    charsRow->addStretch();
    perform_ = new QPushButton(QStringLiteral("&Perform Duplicate Check Now"), setup_);
    perform_->setWhatsThis(QStringLiteral("Looks through every record and lists those that may be duplicates."));
    auto* setupLayout = new QVBoxLayout(setup_);
    setupLayout->addWidget(what);
    setupLayout->addLayout(charsRow);
    setupLayout->addWidget(perform_, 0, Qt::AlignLeft);
    const auto showChars = [this] {
        streetCharsLabel_->setVisible(kinds_[2]->isChecked());
        streetChars_->setVisible(kinds_[2]->isChecked());
    };
    for (QRadioButton* k : kinds_)
        connect(k, &QRadioButton::toggled, this, showChars);
    showChars();

    gauge_ = new QProgressBar(this);
    gauge_->setRange(0, 100);
    gauge_->hide();
    count_ = new QLabel(this);
    count_->setWhatsThis(QStringLiteral("How many possible duplicates were found."));

    result_ = new FoundRecordsPanel(list_,
                                    {{QStringLiteral("Click on field to begin editing")},
                                     "S&ave",
                                     "&Undo",
                                     QStringLiteral("Tag all possible duplicates?")},
                                    this);
    grid()->setWhatsThis(
        QStringLiteral("The possible duplicates. Click a field to change it; double-click the "
                       "Tagged column to tag or untag a record."));
    connect(result_->addButton("&Delete", "Deletes the chosen record, after asking."), &QPushButton::clicked, this,
            &TDupCheck::DeleteClick);
    result_->hide();

    mouseHelp_ = makeMouseHelpButton(this);
    cancel_ =
        maintenanceButton(this, "Cancel", "Stops the check after the current record; what was found so far is shown.");
    cancel_->hide();
    ok_ = maintenanceButton(this, "Ok", "Closes the window.");
    ok_->setDefault(true);
    help_ = maintenanceButton(this, "Help", "Opens the help topic on the duplicate check.");
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(mouseHelp_);
    bottom->addStretch();
    bottom->addWidget(cancel_);
    bottom->addWidget(ok_);
    bottom->addWidget(help_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(setup_);
    layout->addWidget(gauge_);
    layout->addWidget(count_);
    layout->addWidget(result_, 1);
    layout->addLayout(bottom);
    resize(720, 460);

    connect(perform_, &QPushButton::clicked, this, &TDupCheck::PerformCheckClick);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (dialogs().question(QStringLiteral("Confirm"), QStringLiteral("Cancel operation?")))
            cancelRequested_ = true;
    });
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(help_, &QPushButton::clicked, this, [this] { showHelpTopic(kHelpTopic, this); });
}

TDupCheck::~TDupCheck() { finish(); }

RecordGrid* TDupCheck::grid() const { return result_->grid(); }

DupCheckKind TDupCheck::kind() const {
    for (int i = 0; i < 3; ++i) {
        if (kinds_[i]->isChecked())
            return DupCheckKind(i);
    }
    return DupCheckKind::LastFirst;
}

void TDupCheck::PerformCheckClick() {
    if (running_ || done_)
        return;
    running_ = true;
    cancelRequested_ = false;
    setup_->hide();
    help_->hide();
    mouseHelp_->hide();
    ok_->hide();
    cancel_->show();
    gauge_->setValue(0);
    gauge_->show();
    RunProgress progress(gauge_, count_);
    const DupCheckKind k = kind();
    const engine::Status st = check_.run(k, streetChars_->value(), [&](int done, int total, int found) {
        progress.step(done, total, [found] { return foundText(found); });
        return !cancelRequested_;
    });
    gauge_->hide();
    if (st && check_.found() > 0) {
        // The street beside the name, where it is easy to compare.
        if (k == DupCheckKind::Street)
            columns_.bring({QStringLiteral("STREET")}, 1);
        grid()->reloadColumns();
        result_->show();
        grid()->setFocus();
    }
    progress.finish(foundText(check_.found()));
    cancel_->hide();
    ok_->show();
    help_->show();
    mouseHelp_->show();
    running_ = false;
    done_ = true;
    if (!st)
        dialogs().error(QString::fromStdString(st.message()));
}

void TDupCheck::DeleteClick() {
    Dataset& t = list_.dataset();
    if (t.recNo() == 0 || !dialogs().question(QStringLiteral("DELETE"), QStringLiteral("Delete this record?")))
        return;
    // As the main window deletes: the mark and ISDEL, then on to a record still shown.
    engine::Table* table = t.table();
    table->setDeletedHidden(false);
    const bool deleted = t.setLogical(QStringLiteral("ISDEL"), true) && t.deleteMark();
    table->setDeletedHidden(true);
    if (!deleted) {
        t.cancel();
        dialogs().error(t.lastError());
    }
    if (!t.prior())
        t.first();
}

void TDupCheck::done(int result) {
    // Not while a check runs: the Cancel button stops it first.
    if (running_)
        return;
    finish();
    QDialog::done(result);
}

void TDupCheck::closeEvent(QCloseEvent* event) {
    if (running_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TDupCheck::finish() {
    if (closed_ || running_)
        return;
    closed_ = true;
    savePendingEdit(list_.dataset());
    columns_.restore();
    check_.index().close();
}

}  // namespace qorvel
