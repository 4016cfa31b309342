#include "utilities/export_job.h"

#include "data/address_list.h"
#include "data/memo_text.h"
#include "engine/sibling_file.h"
#include "utilities/delimited_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

namespace qorvel {

namespace {

std::string toStd(const QString& s) { return s.toStdString(); }

// The export's fields as engine field numbers (-1 where the table lacks one).
std::vector<int> fieldNumbers(const engine::Table& table, const QStringList& names) {
    std::vector<int> out;
    for (const QString& n : names)
        out.push_back(table.fieldIndex(toStd(n)));
    return out;
}

bool exportText(engine::Table& table, const std::vector<uint32_t>& records, const ExportRequest& request,
                const RunFeedback& feedback, ExportOutcome& outcome) {
    QSaveFile file(request.target);
    if (!file.open(QIODevice::WriteOnly)) {
        outcome.error = file.errorString();
        return false;
    }
    DelimitedWriter writer(file);
    const std::vector<int> fields = fieldNumbers(table, textExportFields());
    bool ok = !request.fieldNames || writer.writeLine(textExportFields());
    QStringList line;
    for (size_t i = 0; ok && i < records.size(); ++i) {
        line.clear();
        for (int f : fields)
            line.append(f < 0 ? QString() : QString::fromStdString(table.stringAt(records[i], f)));
        ok = writer.writeLine(line);
        if (!ok)
            break;
        ++outcome.written;
        feedback.showPercent(percentOf(outcome.written, static_cast<qint64>(records.size())));
        if (feedback.cancelRequested()) {
            outcome.cancelled = true;
            break;
        }
    }
    // Writes are buffered: a full disk may only show when the buffer goes out, and the
    // save file would still put what it has in place.
    if (ok && !file.flush()) {
        ok = false;
    }
    if (!ok) {
        outcome.error = writer.error().isEmpty() ? file.errorString() : writer.error();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        outcome.error = file.errorString();
        return false;
    }
    return true;
}

// The name the copy is built under, beside the target.
QString workingName(const QString& target) {
    const QFileInfo info(target);
    return info.absolutePath() + QStringLiteral("/~") + info.completeBaseName() + QStringLiteral("-copy.") + info.suffix();
}

void removeTable(const std::string& path) {
    bool exists = false;
    const std::string fpt = engine::siblingFile(path, ".FPT", &exists);
    std::remove(path.c_str());
    if (exists)
        std::remove(fpt.c_str());
}

engine::Status copyRecords(engine::Table& from, engine::Table& to, const std::vector<uint32_t>& records,
                           const RunFeedback& feedback, ExportOutcome& outcome) {
    const QStringList names = textExportFields();
    const std::vector<int> source = fieldNumbers(from, names), target = fieldNumbers(to, names);
    const int memoFrom = from.fieldIndex("MEMO"), memoTo = to.fieldIndex("MEMO");
    to.beginBulk();
    for (uint32_t recno : records) {
        engine::Status st = to.appendBlank();
        for (size_t f = 0; st && f < source.size(); ++f) {
            if (source[f] >= 0 && target[f] >= 0) {
                const std::string value = from.stringAt(recno, source[f]);
                if (!value.empty())
                    st = to.setString(target[f], value);
            }
        }
        if (st && memoFrom >= 0 && memoTo >= 0) {
            auto memo = from.memoAt(recno, memoFrom);
            if (!memo)
                st = memo.status();
            else if (!memo->empty())
                st = to.setMemo(memoTo, toStd(memoForSaving(QString::fromStdString(*memo))));
        }
        if (st)
            st = to.post();
        if (!st)
            return st;
        ++outcome.written;
        feedback.showPercent(percentOf(outcome.written, static_cast<qint64>(records.size())));
        if (feedback.cancelRequested()) {
            outcome.cancelled = true;
            break;
        }
    }
    return to.endBulk();
}

bool exportDbf(engine::Table& table, const std::vector<uint32_t>& records, const ExportRequest& request,
               const RunFeedback& feedback, ExportOutcome& outcome) {
    const std::string target = toStd(QFileInfo(request.target).absoluteFilePath());
    const std::string working = toStd(workingName(request.target));
    removeTable(working);
    engine::Status st = table.copyStructure(working);
    if (st) {
        auto copy = engine::Table::open(working, engine::OpenMode::Exclusive);
        if (!copy) {
            st = copy.status();
        } else {
            st = copyRecords(table, **copy, records, feedback, outcome);
            const engine::Status closed = (*copy)->close();
            if (st)
                st = closed;
        }
    }
    if (st) {
        // The copy gets no index: any of the target's name would describe other records.
        bool exists = false;
        const std::string cdx = engine::siblingFile(target, ".CDX", &exists);
        if (exists && std::remove(cdx.c_str()) != 0)
            st = engine::Status::Error("Cannot delete " + cdx);
    }
    if (st) {
        bool oldMemo = false;
        const std::string oldFpt = engine::siblingFile(target, ".FPT", &oldMemo);
        bool newMemo = false;
        const std::string newFpt = engine::siblingFile(working, ".FPT", &newMemo);
        std::string fpt = engine::siblingFile(target, ".FPT");
        if (std::rename(working.c_str(), target.c_str()) != 0)
            st = engine::Status::Error("Cannot write " + target);
        else if (newMemo && std::rename(newFpt.c_str(), fpt.c_str()) != 0)
            st = engine::Status::Error("Cannot write " + fpt);
        else if (!newMemo && oldMemo)
            std::remove(oldFpt.c_str());
    }
    if (!st) {
        removeTable(working);
        outcome.error = QString::fromStdString(st.message());
        return false;
    }
    return true;
}

}  // namespace

QString exportTargetProblem(const QString& target, ExportFormat format, const QString& openTable) {
    if (format == ExportFormat::Dbf && QFileInfo(target).suffix().compare(QLatin1String("DBF"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("Must have a .DBF extension");
    if (!openTable.isEmpty() &&
        QFileInfo(target).absoluteFilePath().compare(QFileInfo(openTable).absoluteFilePath(), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Cannot copy a file to itself!");
    return {};
}

QString overwriteQuestion(const QString& target) {
    return QDir::toNativeSeparators(target) + QStringLiteral(" already exists.\nDo you want to overwrite it?");
}

QString exportErrorMessage(const ExportOutcome& outcome) {
    QString text = QStringLiteral("There was an error copying");
    if (!outcome.error.isEmpty())
        text += QStringLiteral("\n") + outcome.error;
    return text;
}

ExportOutcome runExport(AddressList& list, const ExportRequest& request, const RunFeedback& feedback) {
    ExportOutcome outcome;
    feedback.showStep(QStringLiteral("Copying to ") + QDir::toNativeSeparators(request.target));
    feedback.showPercent(0);
    engine::Table* t = list.dataset().table();
    std::vector<uint32_t> records;
    if (!t) {
        outcome.error = QStringLiteral("The address table is not open");
        return outcome;
    }
    if (auto st = t->visibleRecords(records); !st) {
        outcome.error = QString::fromStdString(st.message());
        return outcome;
    }
    if (request.format == ExportFormat::Text)
        exportText(*t, records, request, feedback, outcome);
    else
        exportDbf(*t, records, request, feedback, outcome);
    if (!outcome.error.isEmpty())
        outcome.written = 0;
    return outcome;
}

}  // namespace qorvel
