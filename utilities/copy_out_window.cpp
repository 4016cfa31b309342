#include "utilities/copy_out_window.h"

#include "data/address_list.h"
#include "data/dialog_service.h"
#include "data/program_directory.h"
#include "ui/help_window.h"
#include "utilities/import_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace qorvel;

TCopyOut::TCopyOut(BorrowedTable& borrowed, QWidget* parent) : QDialog(parent), list_(borrowed.list()) {
    setWindowTitle(QStringLiteral("Copy Records Out"));
    choices_ = new QGroupBox(this);
    dbf_ = new QRadioButton(QStringLiteral("Copy to a &DBF file"), choices_);
    dbf_->setChecked(true);
    dbf_->setWhatsThis(QStringLiteral(
        "Copies the records to a new address table of the same fields, memos included. It has no index yet: "
        "Qorvel offers to build one when you open it."));
    ascii_ = new QRadioButton(QStringLiteral("Copy to an &ASCII file (comma delimited)"), choices_);
    ascii_->setWhatsThis(QStringLiteral(
        "Writes one line per record: prefix, first name, middle, last name, title, organization, the two address "
        "lines, city, state, ZIP, country, phone 1 and 2, e-mail, fax, date, comment 1 and 2 and codes, each in "
        "double quotes. Memos are not written."));
    fieldNames_ = new QCheckBox(QStringLiteral("Write the field names as the first line"), choices_);
    fieldNames_->setWhatsThis(QStringLiteral(
        "The first line names the fields, so that spreadsheets show headings and an import matches the "
        "columns by itself."));
    fieldNames_->setEnabled(false);
    auto* choiceLayout = new QVBoxLayout(choices_);
    choiceLayout->addWidget(dbf_);
    choiceLayout->addWidget(ascii_);
    choiceLayout->addWidget(fieldNames_);
    connect(ascii_, &QRadioButton::toggled, fieldNames_, &QCheckBox::setEnabled);

    progressPanel_ = new QWidget(this);
    status_ = new QLabel(progressPanel_);
    status_->setWhatsThis(QStringLiteral("Where the records are copied to."));
    gauge_ = new QProgressBar(progressPanel_);
    gauge_->setRange(0, 100);
    gauge_->setWhatsThis(QStringLiteral("How far the copy has come."));
    auto* progressLayout = new QVBoxLayout(progressPanel_);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progressLayout->addWidget(status_);
    progressLayout->addWidget(gauge_);
    progressPanel_->hide();

    saveAs_ = new QPushButton(QStringLiteral("Save As"), this);
    saveAs_->setDefault(true);
    saveAs_->setWhatsThis(QStringLiteral("Chooses the file to copy to; the copy starts at once."));
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setWhatsThis(QStringLiteral(
        "Closes the window. While copying, asks whether to stop; the records copied so far stay in the file."));
    help_ = new QPushButton(QStringLiteral("Help"), this);
    help_->setWhatsThis(QStringLiteral("Opens the help topic of this window."));
    mouseHelp_ = makeMouseHelpButton(this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mouseHelp_);
    buttons->addStretch();
    buttons->addWidget(saveAs_);
    buttons->addWidget(cancel_);
    buttons->addWidget(help_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(choices_);
    layout->addWidget(progressPanel_);
    layout->addLayout(buttons);
    setMinimumWidth(400);

    connect(saveAs_, &QPushButton::clicked, this, &TCopyOut::SaveAsClick);
    connect(cancel_, &QPushButton::clicked, this, &TCopyOut::reject);
    connect(help_, &QPushButton::clicked, this, [this] { showHelpTopic(7030, this); });
}

ExportFormat TCopyOut::format() const { return dbf_->isChecked() ? ExportFormat::Dbf : ExportFormat::Text; }

void TCopyOut::SaveAsClick() {
    const bool dbf = format() == ExportFormat::Dbf;
    FileDialogOptions o;
    o.caption = QStringLiteral("Save As");
    o.filter = dbf ? QStringLiteral("DBF files (*.DBF *.dbf)") : QStringLiteral("Text files (*.TXT *.txt *.CSV *.csv)");
    o.defaultExtension = dbf ? QStringLiteral("DBF") : QStringLiteral("TXT");
    o.proposedName = QStringLiteral("*.") + o.defaultExtension;
    o.directory = directory_.isEmpty() ? ProgramDirectory() : directory_;
    const auto path = dialogs().saveFileName(o);
    if (!path)
        return;
    directory_ = QFileInfo(*path).absolutePath();
    copyTo(*path);
}

bool TCopyOut::copyTo(const QString& path) {
    const ExportRequest request{QFileInfo(path).absoluteFilePath(), format(), format() == ExportFormat::Text &&
                                                                                  fieldNames_->isChecked()};
    if (const QString problem = exportTargetProblem(request.target, request.format, list_.fileName());
        !problem.isEmpty()) {
        dialogs().information(problem);
        return false;
    }
    if (QFileInfo::exists(request.target) &&
        !dialogs().question(QStringLiteral("Warning!"), overwriteQuestion(request.target), false))
        return false;

    copying_ = true;
    cancelRequested_ = false;
    choices_->hide();
    help_->hide();
    mouseHelp_->hide();
    saveAs_->hide();
    progressPanel_->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const ExportOutcome outcome =
        runExport(list_, request, windowFeedback(status_, gauge_, &cancelRequested_, &sinceEvents_));
    QApplication::restoreOverrideCursor();
    copying_ = false;
    if (!outcome.error.isEmpty())
        dialogs().information(exportErrorMessage(outcome));
    accept();
    return outcome.error.isEmpty();
}

void TCopyOut::reject() {
    if (copying_) {
        // The question runs its own event loop; the copy waits until it is answered.
        if (dialogs().question(QStringLiteral("Cancel"), QStringLiteral("Cancel copy?"), false))
            cancelRequested_ = true;
        return;
    }
    QDialog::reject();
}
