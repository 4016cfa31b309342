#include "utilities/dbf_import_window.h"

#include "data/dialog_service.h"
#include "utilities/dbf_match_window.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

using namespace qorvel;

TDBFImport::TDBFImport(BorrowedTable& borrowed, QWidget* parent)
    : ImportWindow(QStringLiteral("DBF File Import"), QStringLiteral("DBF File Name"), 7020, parent),
      destination_(borrowed.table()),
      targets_(dbfImportTargets(destination_)) {
    select_ = addButton(QStringLiteral("Select DBF File"), QStringLiteral("Chooses the DBF file to import from."));
    match_ = addButton(QStringLiteral("Match Fields"),
                       QStringLiteral("Shows the file's records and lets you choose which of its fields fills which "
                                      "Qorvel field. Fields of the same name are proposed."));
    import_ = addButton(QStringLiteral("Import"),
                        QStringLiteral("Appends a record for every record of the file that is not deleted, then "
                                       "rebuilds the indexes."));
    select_->setDefault(true);
    match_->setEnabled(false);
    import_->setEnabled(false);
    connect(select_, &QPushButton::clicked, this, &TDBFImport::SelectDBFFileClick);
    connect(match_, &QPushButton::clicked, this, &TDBFImport::MatchFieldsClick);
    connect(import_, &QPushButton::clicked, this, &TDBFImport::ImportClick);
}

void TDBFImport::SelectDBFFileClick() {
    if (const auto path = askForDbfFile(path_))
        loadFile(*path);
}

void TDBFImport::loadFile(const QString& path) {
    source_ = openDbfSource(path);
    assignment_ = {};
    proposed_ = false;
    import_->setEnabled(false);
    if (!source_.ok()) {
        dialogs().information(source_.problem);
        source_ = {};
        path_.clear();
        showFileName({});
        match_->setEnabled(false);
        return;
    }
    path_ = path;
    showFileName(path);
    match_->setEnabled(true);
}

void TDBFImport::MatchFieldsClick() {
    if (!source_.ok() || !source_.table)
        return;
    if (!proposed_) {
        assignment_ = proposeDbfAssignment(source_.fields, targets_);
        proposed_ = true;
    }
    TDBFMatch window(source_, targets_, QFileInfo(path_).fileName(), assignment_, this);
    if (!dialogs().showWindow(window))
        return;
    assignment_ = window.assignment();
    import_->setEnabled(assignment_.any());
}

void TDBFImport::ImportClick() {
    if (!import_->isEnabled())
        return;
    runImport([this](const RunFeedback& feedback) {
        return runDbfImport(destination_, source_, targets_, assignment_, feedback);
    });
    source_ = {};
}
