#include "utilities/import_older_window.h"

#include "data/dialog_service.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

using namespace qorvel;

TImportOlder::TImportOlder(BorrowedTable& borrowed, OlderVersion version, QWidget* parent)
    : ImportWindow(olderImportCaption(version), QStringLiteral("DBF File Name"), 7022, parent),
      table_(borrowed.table()),
      version_(version) {
    select_ = addButton(QStringLiteral("Select DBF File"),
                        QStringLiteral("Chooses the table of the earlier Qorvel to import from."));
    import_ = addButton(QStringLiteral("Import"),
                        QStringLiteral("Appends a record for every record of the file that is not deleted, then "
                                       "rebuilds the indexes."));
    select_->setDefault(true);
    import_->setEnabled(false);
    connect(select_, &QPushButton::clicked, this, &TImportOlder::SelectDBFFileClick);
    connect(import_, &QPushButton::clicked, this, &TImportOlder::ImportClick);
}

void TImportOlder::SelectDBFFileClick() {
    if (const auto path = askForDbfFile(path_))
        loadFile(*path);
}

void TImportOlder::loadFile(const QString& path) {
    source_ = {};
    path_.clear();
    showFileName({});
    import_->setEnabled(false);
    if (sameFile(path, table_.fileName())) {
        dialogs().information(QStringLiteral("Cannot import a file to itself"));
        return;
    }
    source_ = openDbfSource(path);
    QString problem = source_.problem;
    if (problem.isEmpty())
        problem = olderTableProblem(source_, version_, path);
    if (!problem.isEmpty()) {
        dialogs().information(problem);
        source_ = {};
        return;
    }
    path_ = path;
    showFileName(path);
    import_->setEnabled(true);
}

void TImportOlder::ImportClick() {
    if (!import_->isEnabled())
        return;
    runImport([this](const RunFeedback& feedback) { return runOlderImport(table_, source_, version_, feedback); });
    source_ = {};
}
