#include "envelopes/envelopes_window.h"

#include "data/address_list.h"
#include "data/dataset_model.h"
#include "data/dialog_service.h"
#include "data/settings_file.h"
#include "data/system_tables.h"
#include "envelopes/choose_envelope_layout.h"
#include "envelopes/envelope_definitions.h"
#include "envelopes/envelope_design_screen.h"
#include "envelopes/envelope_form.h"
#include "envelopes/envelope_job.h"
#include "envelopes/envelope_panel.h"
#include "envelopes/envelope_pre_print.h"
#include "envelopes/envelope_run.h"
#include "layout/dataset_record_source.h"
#include "layout/mailer_profile_dialog.h"
#include "print/preview_form.h"
#include "print/run_preview.h"
#include "print/printer_device.h"
#include "print/report_printer.h"
#include "print/units.h"
#include "ui/command_button.h"
#include "ui/definition_grid.h"
#include "ui/help_window.h"
#include "ui/scope_box.h"

#include <QCheckBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace qorvel::envelopes {

namespace {

constexpr double kThumbnailZoom = 0.3;

const struct RecordField {
    const char* caption;
    const char* field;
} kRecordFields[] = {{"First", "FNAME"}, {"Last", "LNAME"}, {"Org", "ORG"}, {"City", "CITY"}};

// The printer's page and unprintable strips, as the design window shows them.
PrinterMetricsPixels printerMetrics(print::PrinterDevice& device) {
    const QSizeF page = device.sheetInches();
    const std::array<double, 4> strips = device.unprintable();
    const auto px = [](double inches) { return int(inches * units::kLayoutPixelsPerInch); };
    return {px(strips[0]), px(strips[1]), px(strips[2]), px(strips[3]), px(page.width()), px(page.height())};
}

}  // namespace

// The run as the window carries it out: the confirmation dialog, the status window and
// the preview afterwards.
class TQVEnvelopes::RunHost final : public EnvelopeRunHost {
public:
    explicit RunHost(TQVEnvelopes& window) : window_(window) {}

    void information(const QString& text) override { dialogs().information(text); }
    bool confirm(const EnvelopeDefinition& d, FeedMethod& feed) override {
        print::PrinterDevice& device = print::PrinterDevice::shared();
        TEnvelopePrePrint dialog(device, feed, d, &window_);
        if (!dialogs().showWindow(dialog))
            return false;
        feed = dialog.feed();
        SavePreferences(feed, device);
        return true;
    }
    print::TBaseReport& canvas(EnvelopeJob& job, bool preview) override {
        form_ = std::make_unique<TEnvelopeForm>(preview ? print::PrintDriverWindow::Mode::Preview
                                                        : print::PrintDriverWindow::Mode::Print,
                                                job, print::PrinterDevice::shared(), &window_);
        return form_->report();
    }
    void run() override {
        print::showRunThenPreview(*form_, QStringLiteral("Preview Envelope"), print::PreviewModel::kWholePage,
                                  &window_);
    }

private:
    TQVEnvelopes& window_;
    std::unique_ptr<TEnvelopeForm> form_;
};

TQVEnvelopes::TQVEnvelopes(AddressList& list, QWidget* parent) : QDialog(parent), list_(list) {
    setObjectName(QStringLiteral("TQVEnvelopes"));
    setWindowTitle(QStringLiteral("Print Envelope"));
    setSizeGripEnabled(true);
    resize(760, 480);

    grid_ = makeDefinitionGrid(this);
    grid_->setWhatsThis(QStringLiteral("Your envelope definitions: each is an envelope size with the layout printed "
                                       "on it. Choose the one to print; its picture is shown beside the list."));
    auto* listCaption = new QLabel(QStringLiteral("&Select Envelope Setup"), this);
    listCaption->setBuddy(grid_);

    thumbnailBox_ = new QScrollArea(this);
    thumbnailBox_->setObjectName(QStringLiteral("Thumbnail"));
    thumbnailBox_->setWhatsThis(QStringLiteral("The chosen envelope's layout, small, with the current record's values."));
    thumbnailBox_->setMinimumSize(int(96 * 11.5 * kThumbnailZoom) + 8, int(96 * 5 * kThumbnailZoom) + 8);
    thumbnailBox_->setAlignment(Qt::AlignCenter);
    thumbnail_ = new TEnvelopePanel;
    thumbnail_->setEnabled(false);
    thumbnailBox_->setWidget(thumbnail_);
    thumbnailNote_ = new QLabel(this);
    thumbnailNote_->setObjectName(QStringLiteral("ThumbnailNote"));
    thumbnailNote_->setWordWrap(true);

    QPushButton* newButton = commandButton(this, "New", QStringLiteral("New"),
                                    QStringLiteral("Makes a new envelope definition: choose its size, then design it."));
    QPushButton* modify = commandButton(this, "Modify", QStringLiteral("Modify"), QStringLiteral("Opens the chosen envelope's design."));
    QPushButton* clone = commandButton(this, "Clone", QStringLiteral("Clone"),
                                QStringLiteral("Copies the chosen definition, layout and all, as a new one (asks first)."));
    QPushButton* remove = commandButton(this, "Delete", QStringLiteral("Delete"),
                                 QStringLiteral("Deletes the chosen definition and its layout (asks first)."));
    QPushButton* print = commandButton(this, "Print", QStringLiteral("&Print"),
                                QStringLiteral("Prints an envelope for each record chosen under What to Print."));
    QPushButton* preview = commandButton(this, "Preview", QStringLiteral("Pre&view"),
                                  QStringLiteral("Shows the envelopes on the screen as they would print."));
    QPushButton* setup = commandButton(this, "PrinterSetup", QStringLiteral("Printer Setup"),
                                QStringLiteral("Chooses the printer for envelopes, its paper, paper source and "
                                               "orientation. Qorvel keeps them for envelopes."));
    QPushButton* mailer = commandButton(this, "MailerProfile", QStringLiteral("Mailer P&rofile"),
                                        QStringLiteral("Sets the mailer's identifiers and the next serial number that "
                                                       "Intelligent Mail barcodes carry."));
    QPushButton* ok = commandButton(this, "Ok", QStringLiteral("Ok"), QStringLiteral("Closes the window."));
    ok->setDefault(true);
    QPushButton* help = commandButton(this, "Help", QStringLiteral("Help"), QStringLiteral("Explains this window."));

    whatToPrint_ = new ScopeBox(
        {QStringLiteral("An envelope for every record of the table."),
         QStringLiteral("Envelopes for the records the main window's filter shows (only with a filter)."),
         QStringLiteral("One envelope, for the record shown below."),
         QStringLiteral("Begins with the record shown below instead of the first one.")},
        this);
    scopeButton(RecordScope::Choice::CurrentRecord)->setChecked(true);
    scopeButton(RecordScope::Choice::MatchingFilter)->setEnabled(list_.filterSet());

    recordPanel_ = new QGroupBox(QStringLiteral("Current record"), this);
    recordPanel_->setObjectName(QStringLiteral("RecordPanel"));
    recordPanel_->setWhatsThis(QStringLiteral("The current record of your list; the arrows move through it."));
    auto* recordForm = new QFormLayout;
    for (const RecordField& f : kRecordFields) {
        auto* value = new QLabel(recordPanel_);
        value->setObjectName(QLatin1String(f.caption));
        value->setMinimumWidth(140);
        recordForm->addRow(QLatin1String(f.caption), value);
    }
    auto* navigator = new QHBoxLayout;
    const struct {
        const char* name;
        Qt::ArrowType arrow;
        const char* help;
        int step;
    } moves[] = {{"FirstRecord", Qt::UpArrow, "Goes to the first record.", -2},
                 {"PriorRecord", Qt::LeftArrow, "Goes to the previous record.", -1},
                 {"NextRecord", Qt::RightArrow, "Goes to the next record.", 1},
                 {"LastRecord", Qt::DownArrow, "Goes to the last record.", 2}};
    for (const auto& m : moves) {
        auto* b = new QToolButton(recordPanel_);
        b->setObjectName(QLatin1String(m.name));
        b->setArrowType(m.arrow);
        b->setWhatsThis(QLatin1String(m.help));
        b->setToolTip(QString::fromLatin1(m.help).chopped(1));
        navigator->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, step = m.step] { moveRecord(step); });
    }
    navigator->addStretch();
    auto* recordLayout = new QVBoxLayout(recordPanel_);
    recordLayout->addLayout(recordForm);
    recordLayout->addLayout(navigator);

    surface_ = new TEnvelopePanel(this);
    surface_->hide();

    auto* commands = new QVBoxLayout;
    for (QPushButton* b : {newButton, modify, clone, remove})
        commands->addWidget(b);
    commands->addStretch();
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(listCaption);
    listColumn->addWidget(grid_, 1);
    auto* pictureColumn = new QVBoxLayout;
    pictureColumn->addWidget(thumbnailBox_, 1);
    pictureColumn->addWidget(thumbnailNote_);
    auto* top = new QHBoxLayout;
    top->addLayout(listColumn, 1);
    top->addLayout(pictureColumn);
    top->addLayout(commands);
    auto* options = new QHBoxLayout;
    options->addWidget(whatToPrint_);
    options->addWidget(recordPanel_);
    options->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(makeMouseHelpButton(this));
    bottom->addStretch();
    for (QPushButton* b : {print, preview, setup, mailer, ok, help})
        bottom->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(options);
    layout->addLayout(bottom);

    connect(newButton, &QPushButton::clicked, this, &TQVEnvelopes::NewButtonClick);
    connect(modify, &QPushButton::clicked, this, &TQVEnvelopes::ModifyButtonClick);
    connect(clone, &QPushButton::clicked, this, &TQVEnvelopes::CloneButtonClick);
    connect(remove, &QPushButton::clicked, this, &TQVEnvelopes::DeleteButtonClick);
    connect(print, &QPushButton::clicked, this, &TQVEnvelopes::PrintNowClick);
    connect(preview, &QPushButton::clicked, this, &TQVEnvelopes::PreviewButtonClick);
    connect(setup, &QPushButton::clicked, this, &TQVEnvelopes::PrintSetupClick);
    connect(mailer, &QPushButton::clicked, this, &TQVEnvelopes::MailerProfileClick);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(help, &QPushButton::clicked, this, [this] { showHelpTopic(kHelpTopic, this); });

    if (Status st = OpenEnvelopeTable(envelopes_); !st) {
        dialogs().information(st.message());
        return;
    }
    opened_ = true;
    envelopes_.setQuery(QStringLiteral("not DELETED()"));
    envelopes_.setOrderByName(QStringLiteral("DESCRIPT"));
    envelopes_.first();
    for (const DatasetField& f : envelopes_.fields())
        envelopes_.setFieldVisible(f.name, f.name == QLatin1String("DESCRIPT"));
    envelopes_.field(QStringLiteral("DESCRIPT"))->displayLabel = QStringLiteral("Envelope Definition");
    rows_ = new DatasetModel(envelopes_, this);
    grid_->setModel(rows_);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& row) {
        if (!row.isValid() || envelopes_.isEditing())
            return;
        envelopes_.goToRecord(rows_->recnoAt(row.row()));
        ReadEnvelopeSetup();
        ShowDisplayEnvelope();
    });
    connect(rows_, &DatasetModel::rowsReloaded, this, &TQVEnvelopes::selectCurrentRow);
}

TQVEnvelopes::~TQVEnvelopes() {
    // The list's rows come from the table, which goes before the window's children.
    grid_->setModel(nullptr);
    delete rows_;
    thumbnail_->Records = nullptr;
    surface_->Records = nullptr;
}

void TQVEnvelopes::MailerProfileClick() {
    layout::TMailerProfileDialog dialog(settingsFile(), this);
    dialogs().showWindow(dialog);
}

QPushButton* TQVEnvelopes::button(const QString& name) const { return findChild<QPushButton*>(name); }

QRadioButton* TQVEnvelopes::scopeButton(RecordScope::Choice choice) const { return whatToPrint_->button(choice); }
QCheckBox* TQVEnvelopes::startFromCurrentBox() const { return whatToPrint_->startFromCurrentBox(); }
QGroupBox* TQVEnvelopes::whatToPrintPanel() const { return whatToPrint_; }

RecordScope TQVEnvelopes::scope() const { return whatToPrint_->scope(); }

QString TQVEnvelopes::recordValue(const QString& caption) const {
    const QLabel* value = recordPanel_->findChild<QLabel*>(caption);
    return value ? value->text() : QString();
}

QString TQVEnvelopes::thumbnailNote() const { return thumbnailNote_->text(); }

void TQVEnvelopes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!activated_) {
        activated_ = true;
        FormActivate();
    }
}

void TQVEnvelopes::FormActivate() {
    SetEnvelopeButtons();
    LoadPreferences(print::PrinterDevice::shared());
    records_ = std::make_unique<layout::DatasetRecordSource>(list_.dataset());
    thumbnail_->Records = records_.get();
    surface_->Records = records_.get();
    ReadEnvelopeSetup();
    selectCurrentRow();
    ShowDisplayEnvelope();
    showRecord();
}

void TQVEnvelopes::selectCurrentRow() {
    if (!rows_)
        return;
    const int row = rows_->rowOf(envelopes_.recNo());
    if (row >= 0)
        grid_->setCurrentIndex(rows_->index(row, 0));
}

void TQVEnvelopes::ReadEnvelopeSetup() {
    if (definition_.isNew) {
        // The size chosen in New stays.
        const int code = definition_.sizeCode;
        definition_ = EnvelopeDefinition{};
        definition_.setSize(code);
        definition_.isNew = true;
    } else if (!opened_ || envelopes_.isEmpty() || envelopes_.recNo() == 0) {
        definition_ = EnvelopeDefinition{};
    } else {
        definition_ = envelopes::ReadEnvelopeSetup(envelopes_);
    }
}

void TQVEnvelopes::SetEnvelopeButtons() {
    const bool any = opened_ && !envelopes_.isEmpty();
    for (const char* name : {"Modify", "Clone", "Print", "Preview", "Delete"})
        button(QLatin1String(name))->setEnabled(any);
    grid_->setEnabled(any);
}

void TQVEnvelopes::ShowDisplayEnvelope() {
    thumbnail_->ClearElements();
    thumbnail_->SetZoom(1.0f);
    QString note;
    const bool any = opened_ && !envelopes_.isEmpty();
    if (any && !definition_.layoutFile.isEmpty()) {
        const QString path = envelopeLayoutPath(definition_.layoutFile);
        if (!QFile::exists(path)) {
            note = kEnvelopeLayoutRemoved;
        } else if (engine::Status st = thumbnail_->LoadLayout(path); !st) {
            thumbnail_->ClearElements();
            note = QStringLiteral("The layout file %1 cannot be read: %2")
                       .arg(definition_.layoutFile, QString::fromStdString(st.message()));
        }
    }
    thumbnailNote_->setText(note);
    thumbnailNote_->setVisible(!note.isEmpty());
    thumbnail_->SetZoom(float(kThumbnailZoom));
    const double ppi = units::kLayoutPixelsPerInch * kThumbnailZoom;
    const double w = definition_.width > 0 ? definition_.width : 9.5, h = definition_.height > 0 ? definition_.height : 4.125;
    thumbnail_->resize(units::roundHalfEven(ppi * w), units::roundHalfEven(ppi * h));
    thumbnail_->setVisible(any);
}

void TQVEnvelopes::showRecord() {
    const Dataset& t = list_.dataset();
    for (const RecordField& f : kRecordFields)
        recordPanel_->findChild<QLabel*>(QLatin1String(f.caption))->setText(t.text(QLatin1String(f.field)));
    thumbnail_->DataChanged();
}

void TQVEnvelopes::moveRecord(int step) {
    Dataset& t = list_.dataset();
    switch (step) {
    case -2: t.first(); break;
    case -1: t.prior(); break;
    case 1: t.next(); break;
    case 2: t.last(); break;
    }
    showRecord();
}

// --- Definitions ----------------------------------------------------------------------------

void TQVEnvelopes::NewButtonClick() {
    const std::optional<int> code = chooseEnvelopeSize(definition_.sizeCode, this);
    if (!code)
        return;
    definition_ = EnvelopeDefinition{};
    definition_.setSize(*code);
    definition_.isNew = true;
    modify();
}

void TQVEnvelopes::ModifyButtonClick() { modify(); }

void TQVEnvelopes::modify() {
    print::PrinterDevice& device = print::PrinterDevice::shared();
    TEnvelopeDesignScreen design(&list_.dataset(), this);
    design.surface().SetPrinterMetrics(printerMetrics(device));
    EnvelopeDefinition& d = definition_;
    if (d.isNew) {
        design.surface().ClearElements();
        design.setWindowTitle(QStringLiteral("<New envelope>"));
        d.layoutFile = nextLayoutName(envelopes_);
    } else {
        ReadEnvelopeSetup();
        design.setWindowTitle(d.description);
        const QString path = envelopeLayoutPath(d.layoutFile);
        if (d.layoutFile.isEmpty() || !QFile::exists(path)) {
            d.layoutFile = nextLayoutName(envelopes_, d.layoutFile);
        } else if (engine::Status st = design.surface().LoadLayout(path); !st) {
            dialogs().error(QStringLiteral("The layout of \"%1\" cannot be read (%2):\n%3\n\nWhat could be read is "
                                           "shown; saving replaces the file.")
                                .arg(d.description, path, QString::fromStdString(st.message())));
        }
    }
    design.setDescription(d.description.left(EnvelopeDefinition::kDescriptionLength));
    design.setSizeCode(d.sizeCode);
    design.surface().DataChanged();
    if (dialogs().showWindow(design)) {
        d.description = design.description();
        d.setSize(design.sizeCode());
        if (Status st = saveEnvelopeDefinition(envelopes_, d, design.surface()); !st)
            dialogs().error(st.message());
    }
    d.isNew = false;
    selectCurrentRow();
    SetEnvelopeButtons();
    ReadEnvelopeSetup();
    ShowDisplayEnvelope();
}

void TQVEnvelopes::CloneButtonClick() {
    if (!dialogs().question(QStringLiteral("CLONE"), QStringLiteral("Clone \"%1\"?").arg(definition_.description)))
        return;
    if (Status st = cloneEnvelopeDefinition(envelopes_); !st)
        dialogs().error(st.message());
    selectCurrentRow();
    SetEnvelopeButtons();
    ReadEnvelopeSetup();
    ShowDisplayEnvelope();
}

void TQVEnvelopes::DeleteButtonClick() {
    if (!dialogs().question(QStringLiteral("DELETE"), QStringLiteral("Delete \"%1\"?").arg(definition_.description)))
        return;
    if (Status st = deleteEnvelopeDefinition(envelopes_); !st)
        dialogs().error(st.message());
    envelopes_.first();
    selectCurrentRow();
    SetEnvelopeButtons();
    ReadEnvelopeSetup();
    ShowDisplayEnvelope();
}

// --- Printing -------------------------------------------------------------------------------

void TQVEnvelopes::PrintNowClick() { run(false); }

void TQVEnvelopes::PreviewButtonClick() { run(true); }

void TQVEnvelopes::run(bool preview) {
    ReadEnvelopeSetup();
    EnvelopeRunRequest request;
    request.definition = definition_;
    request.scope = scope();
    request.preview = preview;
    RunHost host(*this);
    const EnvelopeRunResult result = DoPrint(list_, *surface_, request, host);
    surface_->ClearElements();
    if (result.end == EnvelopeRunResult::End::Refused)
        dialogs().information(result.message);
    showRecord();
}

void TQVEnvelopes::PrintSetupClick() {
    print::PrinterDevice& device = print::PrinterDevice::shared();
    print::TReportPrinter printer(device);
    if (!printer.PrinterSetupDialog())
        return;
    SavePreferences(loadFeedMethod(settingsFile()), device);
}

}  // namespace qorvel::envelopes
