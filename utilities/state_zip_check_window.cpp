#include "state_zip_check_window.h"

#include "data/dialog_service.h"
#include "data/system_tables.h"
#include "ui/help_window.h"
#include "utilities/found_records_panel.h"
#include "utilities/maintenance_parts.h"
#include "utilities/record_grid.h"
#include "utilities/record_navigator.h"
#include "utilities/run_progress.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace qorvel {

namespace {

constexpr int kHelpTopic = 1043;
const QString kEditCaption = QStringLiteral("Edit State/Province File");
const QString kStopCaption = QStringLiteral("Stop Editing");

QString foundText(int count) {
    return QStringLiteral("Found %1 records with questionable state or zipcodes").arg(count);
}

QString tablePath(const Dataset& table) { return QFileInfo(table.fileName()).absolutePath() + QLatin1Char('/'); }

QLabel* wrapped(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

}  // namespace

TStateZipCheck::TStateZipCheck(AddressList& list, QWidget* parent)
    : QDialog(parent),
      list_(list),
      check_(list.dataset(), tablePath(list.dataset()) + QStringLiteral("_chksz.idx")),
      columns_(list.dataset()) {
    setWindowTitle(QStringLiteral("Check State and Zip  Codes"));
    setSizeGripEnabled(true);
    // The state table's own field labels, kept when it is opened.
    const struct {
        const char *name, *label;
        int size;
    } stateFields[] = {{"NAME", "State or Province", 20},
                       {"STATE", "Abbreviation", 4},
                       {"LOW_ZIP", "Starting Zip/Post", 10},
                       {"HIGH_ZIP", "Ending Zip/Post", 10}};
    for (const auto& f : stateFields) {
        DatasetField d;
        d.name = QString::fromLatin1(f.name);
        d.displayLabel = QString::fromLatin1(f.label);
        d.size = f.size;
        stateTable_.addField(d);
    }

    setup_ = new QWidget(this);
    auto* title = new QLabel(QStringLiteral("Check For State/Province  & Zipcode/Postal Code Anomolies"), setup_);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* explain = wrapped(
        QStringLiteral("Each record's state or province and its ZIP or postal code are compared with the "
                       "State/Province file, which lists the range of codes of every state and province. Records "
                       "whose code lies outside the range of their state, or whose state is not in the file, are "
                       "listed. You may edit the State/Province file with the button \"Edit State/Province "
                       "File\"."),
        setup_);
    includeBlank_ =
        new QCheckBox(QStringLiteral("Include records with blank State/Province or Zip/Postcode entries?"), setup_);
    includeBlank_->setWhatsThis(
        QStringLiteral("When ticked, records without a state or without a ZIP code are "
                       "checked (and listed) too."));
    perform_ = maintenanceButton(setup_, "Perform Check Now", "Compares every record with the State/Province file.");
    auto* setupLayout = new QVBoxLayout(setup_);
    setupLayout->addWidget(title);
    setupLayout->addWidget(explain);
    setupLayout->addWidget(includeBlank_);
    setupLayout->addWidget(perform_, 0, Qt::AlignLeft);
    setupLayout->addStretch();

    gauge_ = new QProgressBar(this);
    gauge_->setRange(0, 100);
    gauge_->hide();
    count_ = new QLabel(this);
    count_->setWhatsThis(QStringLiteral("How many records have a questionable state and ZIP code."));

    result_ = new FoundRecordsPanel(
        list_,
        {{QStringLiteral("These records have questionable state/zip or province/postcode combinations. You may edit "
                         "the contents to make changes. When you are done, press the Close button."),
          QStringLiteral("Click on field to begin editing")},
         "&Save",
         "&Cancel",
         QStringLiteral("Tag all records with questionable state or zipcodes?")},
        this);
    grid()->setWhatsThis(
        QStringLiteral("The records with a questionable state and ZIP code, by name. Click a field "
                       "to correct it; double-click the Tagged column to tag or untag a record."));
    connect(result_->addButton("&Edit", "Starts changing the chosen record."), &QPushButton::clicked, this,
            [this] { list_.dataset().edit(); });
    result_->hide();

    states_ = new QWidget(this);
    stateGrid_ = new RecordGrid(stateTable_, states_);
    stateGrid_->setWhatsThis(
        QStringLiteral("The State/Province file: each state or province with the lowest and "
                       "highest ZIP or postal code it uses. Click a field to change it."));
    auto* add = maintenanceButton(states_, "&Add",
                                  "Adds a state or province at the end; fill in its name, abbreviation and "
                                  "range.");
    auto* del = maintenanceButton(states_, "Delete", "Deletes the chosen state or province, after asking.");
    auto* stateSave = maintenanceButton(states_, "Save", "Saves the changes to the chosen row.");
    auto* stateUndo = maintenanceButton(states_, "Undo", "Drops the changes to the chosen row.");
    auto* stateButtons = new QHBoxLayout;
    stateButtons->addWidget(new RecordNavigator(stateTable_, states_));
    stateButtons->addStretch();
    for (QPushButton* b : {add, del, stateSave, stateUndo})
        stateButtons->addWidget(b);
    auto* stateLayout = new QVBoxLayout(states_);
    stateLayout->setContentsMargins(0, 0, 0, 0);
    stateLayout->addWidget(
        new QLabel(QStringLiteral("Make changes to the State/Province file to best reflect your country"), states_));
    stateLayout->addWidget(new QLabel(QStringLiteral("Click on field to begin editing"), states_));
    stateLayout->addWidget(stateGrid_);
    stateLayout->addLayout(stateButtons);
    states_->hide();

    mouseHelp_ = makeMouseHelpButton(this);
    help_ = maintenanceButton(this, "Help", "Opens the help topic on the state and ZIP check.");
    cancel_ =
        maintenanceButton(this, "Cancel", "Stops the check after the current record; what was found so far is shown.");
    cancel_->hide();
    close_ = maintenanceButton(this, "Close", "Closes the window.");
    close_->setDefault(true);
    editStates_ = maintenanceButton(this, "Edit State/Province File",
                                    "Shows the State/Province file for changing; press it again to go back.");
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(mouseHelp_);
    bottom->addWidget(help_);
    bottom->addStretch();
    bottom->addWidget(editStates_);
    bottom->addWidget(cancel_);
    bottom->addWidget(close_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(setup_, 1);
    layout->addWidget(result_, 1);
    layout->addWidget(states_, 1);
    layout->addWidget(gauge_);
    layout->addWidget(count_);
    layout->addLayout(bottom);
    resize(800, 480);

    connect(perform_, &QPushButton::clicked, this, &TStateZipCheck::PerformCheckClick);
    connect(editStates_, &QPushButton::clicked, this, &TStateZipCheck::EditStateFileClick);
    // The new row is stored blank at once, so that it shows in the grid to be filled in.
    connect(add, &QPushButton::clicked, this, [this] {
        if (!stateTable_.insert() || !stateTable_.post()) {
            dialogs().error(stateTable_.lastError());
            stateTable_.cancel();
            return;
        }
        const int row = stateGrid_->rows()->rowOf(stateTable_.recNo());
        stateGrid_->setFocus();
        stateGrid_->edit(stateGrid_->rows()->index(row, 0));
    });
    connect(del, &QPushButton::clicked, this, [this] {
        if (stateTable_.recNo() == 0 ||
            !dialogs().question(QStringLiteral("DELETE"), QStringLiteral("Delete this row?")))
            return;
        stateTable_.cancel();
        if (!stateTable_.deleteMark())
            dialogs().error(stateTable_.lastError());
        if (!stateTable_.prior())
            stateTable_.first();
    });
    connect(stateSave, &QPushButton::clicked, this, [this] {
        if (!stateTable_.post())
            dialogs().error(stateTable_.lastError());
    });
    connect(stateUndo, &QPushButton::clicked, this, [this] { stateTable_.cancel(); });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        if (dialogs().question(QStringLiteral("Confirm"), QStringLiteral("Cancel operation?")))
            cancelRequested_ = true;
    });
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    connect(help_, &QPushButton::clicked, this, [this] { showHelpTopic(kHelpTopic, this); });
}

RecordGrid* TStateZipCheck::grid() const { return result_->grid(); }

TStateZipCheck::~TStateZipCheck() {
    closeStateTable();
    check_.index().close();
}

void TStateZipCheck::showMainPanel(bool on) { (done_ ? result_ : setup_)->setVisible(on); }

void TStateZipCheck::PerformCheckClick() {
    if (running_ || done_)
        return;
    help_->hide();
    mouseHelp_->hide();
    cancel_->show();
    close_->hide();
    setup_->hide();
    editStates_->hide();
    running_ = true;
    cancelRequested_ = false;
    const auto restoreButtons = [this] {
        running_ = false;
        help_->show();
        mouseHelp_->show();
        cancel_->hide();
        close_->show();
        editStates_->show();
    };
    if (Status opened = OpenStateZipTable(stateTable_); !opened) {
        dialogs().information(opened.message());
        restoreButtons();
        setup_->show();
        return;
    }
    engine::Status st = engine::Status::Ok();
    auto ranges = StateZipRanges::read(*stateTable_.table());
    if (!ranges)
        st = ranges.status();
    RunProgress progress(gauge_, count_);
    if (st) {
        gauge_->setValue(0);
        gauge_->show();
        st = check_.run(*ranges, includeBlank_->isChecked(), [&](int done, int total, int found) {
            progress.step(done, total, [found] { return foundText(found); });
            return !cancelRequested_;
        });
    }
    gauge_->hide();
    closeStateTable();
    // What is questioned, beside the name.
    columns_.bring({QStringLiteral("CITY"), QStringLiteral("STATE"), QStringLiteral("ZIP")},
                   list_.dataset().fieldIndex(QStringLiteral("FNAME")) + 1);
    grid()->reloadColumns();
    result_->show();
    grid()->setFocus();
    progress.finish(foundText(check_.found()));
    done_ = true;
    restoreButtons();
    if (!st)
        dialogs().error(QString::fromStdString(st.message()));
}

void TStateZipCheck::EditStateFileClick() {
    if (!editingStates_) {
        if (!OpenStateZipTable(stateTable_)) {
            stateTable_.close();
            dialogs().information(QStringLiteral("Unable to open CSZ.DBF"));
            return;
        }
        editingStates_ = true;
        stateGrid_->reloadColumns();
        showMainPanel(false);
        cancel_->setEnabled(false);
        editStates_->setText(kStopCaption);
        states_->show();
        stateGrid_->setFocus();
    } else {
        closeStateTable();
        states_->hide();
        editStates_->setText(kEditCaption);
        cancel_->setEnabled(true);
        showMainPanel(true);
    }
}

void TStateZipCheck::closeStateTable() {
    savePendingEdit(stateTable_);
    // A row added and never filled in would stand for a blank state.
    if (engine::Table* t = stateTable_.table()) {
        std::vector<uint32_t> rows;
        if (t->visibleRecords(rows)) {
            for (uint32_t r : rows) {
                bool blank = true;
                for (int f = 0; f < int(t->fields().size()); ++f)
                    blank = blank && t->stringAt(r, f).empty();
                if (blank && *t->goTo(r))
                    (void)t->deleteRecord();
            }
        }
    }
    stateTable_.close();
    editingStates_ = false;
}

void TStateZipCheck::done(int result) {
    if (running_)
        return;
    if (!closed_) {
        closed_ = true;
        closeStateTable();
        savePendingEdit(list_.dataset());
        columns_.restore();
        check_.index().close();
    }
    QDialog::done(result);
}

void TStateZipCheck::closeEvent(QCloseEvent* event) {
    if (running_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

}  // namespace qorvel
