#include "reports/report_catalog.h"

#include "data/dataset.h"
#include "data/program_directory.h"
#include "data/system_tables.h"
#include "reports/report_layout_file.h"
#include "reports/report_panel.h"
#include "reports/report_settings.h"

#include <QFile>
#include <QFileInfo>

namespace qorvel::reports {

namespace {

const QString kDescript = QStringLiteral("DESCRIPT");
const QString kLayout = QStringLiteral("LAYOUT");
const QString kBinary = QStringLiteral("BINARY");

Status tableError(const Dataset& table) {
    return Status::Error(QStringLiteral("REPORT.DBF: ") + table.lastError());
}

// The row's three fields, posted; the row is dropped again when that fails.
Status storeRow(Dataset& table, const ReportDefinition& d) {
    if (!table.setText(kBinary, d.fileName) || !table.setText(kDescript, d.description) ||
        !table.setText(kLayout, d.layoutCaption) || !table.post()) {
        const Status st = tableError(table);
        table.cancel();
        return st;
    }
    return Status::Ok();
}

}  // namespace

ReportDefinition ReportDefinition::newReport() { return {QString(), QStringLiteral("<new report>"), kLetterPortrait}; }

Status ReportCatalog::open() {
    if (Status opened = OpenReportTable(table_); !opened)
        return opened;
    table_.setQuery(QStringLiteral("not DELETED()"));
    table_.first();
    return Status::Ok();
}

bool ReportCatalog::reportIsCurrent() const { return table_.isOpen() && table_.recNo() != 0; }

ReportDefinition ReportCatalog::current() const {
    if (!reportIsCurrent())
        return {};
    return {table_.text(kBinary).trimmed(), table_.text(kDescript), table_.text(kLayout)};
}

QString ReportCatalog::layoutPath(const QString& fileName) {
    return homePath(QStringLiteral("sysdata/") + fileName);
}

bool ReportCatalog::find(const QString& description) {
    const QString wanted = description.trimmed();
    for (bool more = table_.first(); more && !table_.eof(); more = table_.next()) {
        if (table_.text(kDescript).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    table_.first();
    return false;
}

Status ReportCatalog::LoadReport(bool isNew, const BandSurfaces& bands, ReportSettings& settings,
                                 ReportDefinition& definition) {
    if (isNew) {
        definition = ReportDefinition::newReport();
        settings = ReportSettings::newReport();
        for (TReportPanel* band : bands)
            band->ClearElements();
        return Status::Ok();
    }
    definition = current();
    return ReadReportLayout(layoutPath(definition.fileName), bands, settings);
}

Status ReportCatalog::SaveReport(bool isNew, const ReportDefinition& definition, const BandSurfaces& bands,
                                 const ReportSettings& settings) {
    ReportDefinition d = definition;
    if (isNew || d.fileName.isEmpty()) {
        Result<QString> name = NextReportBinaryName();
        if (!name)
            return name.status();
        d.fileName = *name;
    }
    if (Status st = WriteReportLayout(layoutPath(d.fileName), bands, settings); !st)
        return st;
    const bool appended = isNew || !reportIsCurrent();
    if (!(appended ? table_.insert() : table_.edit()))
        return tableError(table_);
    const Status st = storeRow(table_, d);
    if (!st && appended)
        QFile::remove(layoutPath(d.fileName));
    return st;
}

Status ReportCatalog::CloneReport() {
    if (!reportIsCurrent())
        return Status::Ok();
    const ReportDefinition old = current();
    Result<QString> name = NextReportBinaryName();
    if (!name)
        return name.status();
    const QString from = layoutPath(old.fileName), to = layoutPath(*name);
    QFile source(from);
    if (!old.fileName.isEmpty() && source.exists() && !source.copy(to))
        return Status::Error(QStringLiteral("Unable to copy %1 to %2: %3").arg(from, to, source.errorString()));
    if (!table_.insert())
        return tableError(table_);
    const Status st = storeRow(table_, {*name, QStringLiteral("Clone of ") + old.description, old.layoutCaption});
    if (!st)
        QFile::remove(to);
    return st;
}

Status ReportCatalog::DeleteReport() {
    if (!reportIsCurrent())
        return Status::Ok();
    const QString file = current().fileName;
    if (!table_.deleteMark())
        return tableError(table_);
    table_.first();
    if (!file.isEmpty() && QFileInfo::exists(layoutPath(file)) && !QFile::remove(layoutPath(file)))
        return Status::Error(QStringLiteral("The report was deleted, but its layout file %1 could not be removed.")
                                 .arg(layoutPath(file)));
    return Status::Ok();
}

Result<QString> NextReportBinaryName(const std::function<bool(const QString&)>& taken) {
    for (int n = 1; n <= 99999; ++n) {
        const QString name = QStringLiteral("BIN") + QString::number(100000 + n).right(5) + QStringLiteral(".R");
        if (!taken(name))
            return name;
    }
    return Status::Error(QStringLiteral("There is no free name left for a report layout file: BIN00001.R to "
                                        "BIN99999.R are all in use in the sysdata folder."));
}

Result<QString> NextReportBinaryName() {
    return NextReportBinaryName([](const QString& name) { return QFileInfo::exists(ReportCatalog::layoutPath(name)); });
}

}  // namespace qorvel::reports
