#include "utilities/older_import.h"

#include "data/memo_text.h"
#include "data/stored_date.h"

#include <QDir>
#include <QStringList>

namespace qorvel {

namespace {

const QStringList& requiredFields(OlderVersion version) {
    static const QStringList v1 = {"LNAME", "FNAME", "MIDDLE", "TITLE", "ORG",    "STREET", "CITY",
                                   "STATE", "ZIP",   "COUNTRY", "PHONE", "EMAIL", "FAX",    "NOTES",
                                   "PREFIX", "CARRIER", "DATE", "MEMO"};
    static const QStringList v2 = {"LNAME", "FNAME",  "MIDDLE", "TITLE", "ORG",   "STREET", "STREET2", "CITY",
                                   "STATE", "ZIP",    "COUNTRY", "PHONE", "PHONE2", "EMAIL", "FAX",    "CODES",
                                   "PREFIX", "DATE",  "USER1", "USER2", "ISDEL", "MEMO",  "TAG"};
    return version == OlderVersion::V1 ? v1 : v2;
}

// Fields both versions keep under the same name.
const char* const kCommon[] = {"LNAME", "FNAME", "PREFIX", "MIDDLE", "TITLE", "ORG",   "STREET",
                               "CITY",  "STATE", "ZIP",    "COUNTRY", "PHONE", "FAX",  "EMAIL"};
const char* const kSecondVersionOnly[] = {"CODES", "STREET2", "PHONE2", "USER1", "USER2", "DATE"};

}  // namespace

QString olderImportCaption(OlderVersion version) {
    return version == OlderVersion::V1 ? QStringLiteral("Import Qorvel 1.x DBF") : QStringLiteral("Import Qorvel 2.x DBF");
}

QString olderTableProblem(const DbfSource& source, OlderVersion version, const QString& path) {
    for (const QString& name : requiredFields(version)) {
        if (!source.hasField(name)) {
            return QDir::toNativeSeparators(path) +
                   (version == OlderVersion::V1 ? QStringLiteral(" does not appear to be a Qorvel 1.x DBF")
                                                : QStringLiteral(" does not appear to be a Qorvel 2.x DBF"));
        }
    }
    return {};
}

std::optional<OlderVersion> recogniseOlderTable(const DbfSource& source) {
    for (OlderVersion v : {OlderVersion::V2, OlderVersion::V1}) {
        if (olderTableProblem(source, v, {}).isEmpty())
            return v;
    }
    return std::nullopt;
}

ImportOutcome runOlderImport(Dataset& destination, DbfSource& source, OlderVersion version,
                             const RunFeedback& feedback) {
    // (source field, destination field) by engine index; -1 where the destination lacks it.
    QVector<std::pair<int, int>> plain;
    const engine::Table* to = destination.table();
    auto pair = [&](const char* from, const char* into) {
        const SourceField* f = source.field(QLatin1String(from));
        if (f && to)
            plain.append({f->index, to->fieldIndex(into)});
    };
    for (const char* name : kCommon)
        pair(name, name);
    if (version == OlderVersion::V2) {
        for (const char* name : kSecondVersionOnly)
            pair(name, name);
    } else {
        pair("NOTES", "CODES");
    }
    const int fromDate = version == OlderVersion::V1 ? source.field(QStringLiteral("DATE"))->index : -1;
    const int fromDeleted = version == OlderVersion::V2 ? source.field(QStringLiteral("ISDEL"))->index : -1;
    const int fromMemo = source.field(QStringLiteral("MEMO"))->index;
    const int toDate = to ? to->fieldIndex("DATE") : -1;
    const int toDeleted = to ? to->fieldIndex("ISDEL") : -1;
    const int toMemo = to ? to->fieldIndex("MEMO") : -1;

    const RecordCopy copy = [&](engine::Table& from, engine::Table& into, int& cut) {
        for (const auto& [s, d] : plain) {
            if (auto st = setCut(into, d, QString::fromStdString(from.getString(s)), cut); !st)
                return st;
        }
        if (fromDate >= 0) {
            // A date the conversion cannot read leaves the field empty.
            if (auto st = setCut(into, toDate, ToStoredDate(QString::fromStdString(from.getString(fromDate))), cut); !st)
                return st;
        }
        if (fromDeleted >= 0 && toDeleted >= 0 && from.getLogical(fromDeleted)) {
            if (auto st = into.setLogical(toDeleted, true); !st)
                return st;
        }
        if (fromMemo >= 0 && toMemo >= 0 && !from.memoEmpty(fromMemo)) {
            auto memo = from.getMemo(fromMemo);
            if (!memo)
                return memo.status();
            const QString text = memoForSaving(QString::fromStdString(*memo));
            if (auto st = into.setMemo(toMemo, text.toStdString()); !st)
                return st;
        }
        return engine::Status::Ok();
    };
    return appendFromSource(destination, source, copy, feedback);
}

}  // namespace qorvel
