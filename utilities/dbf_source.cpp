#include "utilities/dbf_source.h"

#include <QDir>
#include <QFileInfo>

namespace qorvel {

bool DbfSource::hasField(const QString& name) const { return field(name) != nullptr; }

const SourceField* DbfSource::field(const QString& name) const {
    for (const SourceField& f : fields) {
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

DbfSource openDbfSource(const QString& path) {
    DbfSource source;
    const QString shown = QDir::toNativeSeparators(path);
    auto opened = engine::Table::open(path.toStdString(), engine::OpenMode::SharedReadOnly);
    if (!opened) {
        source.problem = QStringLiteral("Unable to open the file ") + shown + QStringLiteral("\n") +
                         QString::fromStdString(opened.status().message());
        return source;
    }
    source.table = std::move(*opened);
    engine::Table& t = *source.table;
    // The source's own index plays no part: records are read in record order.
    (void)t.setOrder(0);
    t.setDeletedHidden(true);
    const auto& fields = t.fields();
    for (size_t i = 0; i < fields.size(); ++i) {
        const engine::FieldInfo& f = fields[i];
        if (f.system || QByteArrayView("CLNDM").indexOf(f.type) < 0)
            continue;
        source.fields.append(SourceField{QString::fromStdString(f.name), f.type, f.width, static_cast<int>(i)});
    }
    bool any = false;
    for (uint32_t r = 1; r <= t.recordCount() && !any; ++r)
        any = !t.deletedAt(r);
    if (!any) {
        source.table.reset();
        source.problem = QStringLiteral("There are no records in ") + shown;
    }
    return source;
}

bool sameFile(const QString& a, const QString& b) {
    const QFileInfo fa(a), fb(b);
    const QString ca = fa.exists() ? fa.canonicalFilePath() : fa.absoluteFilePath();
    const QString cb = fb.exists() ? fb.canonicalFilePath() : fb.absoluteFilePath();
    return ca.compare(cb, Qt::CaseInsensitive) == 0;
}


engine::Status setCut(engine::Table& table, int field, const QString& text, int& cut) {
    if (field < 0 || text.isEmpty())
        return engine::Status::Ok();
    const int width = table.fields()[size_t(field)].width;
    if (table.fields()[size_t(field)].type == 'C' && text.size() > width) {
        ++cut;
        return table.setString(field, text.left(width).toStdString());
    }
    return table.setString(field, text.toStdString());
}

ImportOutcome appendFromSource(Dataset& destination, DbfSource& source, const RecordCopy& copy,
                               const RunFeedback& feedback) {
    ImportOutcome outcome;
    feedback.showStep(QStringLiteral("Importing records"));
    feedback.showPercent(0);
    engine::Table& from = *source.table;
    if (auto begun = beginImportAppend(destination); !begun) {
        outcome.end = ImportOutcome::End::Failed;
        outcome.detail = QString::fromStdString(begun.message());
    } else {
        engine::Table& to = *destination.table();
        const int deletedFlag = to.fieldIndex("ISDEL");
        const uint32_t total = from.recordCount();
        engine::Status st = from.goTop();
        while (st && !from.eof()) {
            st = to.appendBlank();
            if (st)
                st = copy(from, to, outcome.cut);
            if (st)
                st = to.post();
            // A soft-deleted record carries the table's deletion mark as well, as the
            // record editor leaves it.
            if (st && deletedFlag >= 0 && to.getLogical(deletedFlag))
                st = to.deleteRecord();
            if (!st)
                break;
            ++outcome.imported;
            feedback.showPercent(percentOf(from.recNo(), total));
            if (feedback.cancelRequested()) {
                outcome.end = ImportOutcome::End::Cancelled;
                break;
            }
            st = from.skip(1);
        }
        if (!st) {
            to.cancel();
            outcome.end = ImportOutcome::End::Failed;
            outcome.detail = QString::fromStdString(st.message());
        }
    }
    finishImport(destination, feedback, outcome);
    return outcome;
}

}  // namespace qorvel
