#include "utilities/import_window.h"

#include "data/dialog_service.h"
#include "ui/help_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace qorvel;

RunFeedback windowFeedback(QLabel* status, QProgressBar* gauge, const bool* cancelRequested,
                           QElapsedTimer* sinceEvents) {
    sinceEvents->start();
    RunFeedback feedback;
    feedback.step = [status](const QString& text) {
        status->setText(text);
        QCoreApplication::processEvents();
    };
    feedback.gauge = [gauge](int percent) { gauge->setValue(percent); };
    feedback.cancelled = [cancelRequested, sinceEvents] {
        if (sinceEvents->elapsed() >= 30) {
            QCoreApplication::processEvents();
            sinceEvents->restart();
        }
        return *cancelRequested;
    };
    return feedback;
}

ImportWindow::ImportWindow(const QString& caption, const QString& fileCaption, int helpTopic, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(caption);
    auto* fileCaptionLabel = new QLabel(fileCaption, this);
    fileName_ = new QLabel(QStringLiteral("(none)"), this);
    fileName_->setObjectName(QStringLiteral("FileName"));
    fileName_->setWhatsThis(QStringLiteral("The file whose records are imported."));
    fileName_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    fileName_->setMinimumWidth(380);
    fileName_->setFrameShape(QFrame::StyledPanel);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("Status"));
    status_->setWhatsThis(QStringLiteral("What the import is doing."));
    gauge_ = new QProgressBar(this);
    gauge_->setRange(0, 100);
    gauge_->setWhatsThis(QStringLiteral("How far the import has come."));
    gauge_->hide();

    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setWhatsThis(QStringLiteral(
        "Closes the window without importing. While records are imported, stops after the current record; "
        "the records imported so far stay and the indexes are rebuilt."));
    help_ = new QPushButton(QStringLiteral("Help"), this);
    help_->setWhatsThis(QStringLiteral("Opens the help topic of this window."));
    mouseHelp_ = makeMouseHelpButton(this);

    auto* file = new QHBoxLayout;
    file->addWidget(fileCaptionLabel);
    file->addWidget(fileName_, 1);
    extraHost_ = new QWidget(this);
    extra_ = new QVBoxLayout(extraHost_);
    extra_->setContentsMargins(0, 0, 0, 0);
    buttons_ = new QHBoxLayout;
    buttons_->addWidget(mouseHelp_);
    buttons_->addStretch();
    auto* end = new QHBoxLayout;
    end->addStretch();
    end->addWidget(cancel_);
    end->addWidget(help_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(file);
    layout->addWidget(extraHost_);
    layout->addWidget(status_);
    layout->addWidget(gauge_);
    layout->addLayout(buttons_);
    layout->addLayout(end);
    connect(cancel_, &QPushButton::clicked, this, &ImportWindow::reject);
    connect(help_, &QPushButton::clicked, this, [this, helpTopic] { showHelpTopic(helpTopic, this); });
}

QPushButton* ImportWindow::addButton(const QString& caption, const QString& whatsThis) {
    auto* b = new QPushButton(caption, this);
    b->setWhatsThis(whatsThis);
    buttons_->addWidget(b);
    ownButtons_.append(b);
    return b;
}

void ImportWindow::showFileName(const QString& path) {
    fileName_->setText(path.isEmpty() ? QStringLiteral("(none)") : QDir::toNativeSeparators(path));
}

std::optional<QString> ImportWindow::askForDbfFile(const QString& last) {
    FileDialogOptions o;
    o.caption = QStringLiteral("Select DBF File");
    o.filter = QStringLiteral("DBF Files (*.DBF *.dbf)");
    o.directory = last.isEmpty() ? QDir::currentPath() : QFileInfo(last).absolutePath();
    o.proposedName = QStringLiteral("*.dbf");
    return dialogs().openFileName(o);
}

void ImportWindow::setRunning(bool on) {
    running_ = on;
    for (QPushButton* b : ownButtons_)
        b->setVisible(!on);
    help_->setVisible(!on);
    mouseHelp_->setVisible(!on);
    extraHost_->setEnabled(!on);
    gauge_->setVisible(on);
}

void ImportWindow::runImport(const std::function<ImportOutcome(const RunFeedback&)>& run) {
    cancelRequested_ = cancelIgnored_ = false;
    setRunning(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RunFeedback feedback = windowFeedback(status_, gauge_, &cancelRequested_, &sinceEvents_);
    feedback.cancellable = [this](bool on) {
        cancelIgnored_ = !on;
        cancel_->setVisible(on);
        QCoreApplication::processEvents();
    };
    const ImportOutcome outcome = run(feedback);
    QApplication::restoreOverrideCursor();
    status_->clear();
    setRunning(false);
    cancel_->show();
    dialogs().information(importReport(outcome));
    accept();
}

void ImportWindow::reject() {
    if (running_) {
        if (!cancelIgnored_)
            cancelRequested_ = true;
        return;
    }
    QDialog::reject();
}

void ImportWindow::closeEvent(QCloseEvent* event) {
    if (running_) {
        reject();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
