#include "presort_file.h"

#include "data/program_directory.h"
#include "engine/codepage.h"

#include <QFile>
#include <QSaveFile>

namespace qorvel::labels {

namespace {

Status fileError(const QString& path, const QString& reason) {
    return Status::Error(QStringLiteral("%1: %2").arg(path, reason));
}

}  // namespace

QString presortFilePath() { return homePath(QStringLiteral("PRESORT.PSL")); }

Status writePresortFile(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        auto encoded = engine::cp1252::fromUtf8(line.toStdString());
        if (!encoded)
            return fileError(path, QString::fromStdString(encoded.message()));
        bytes += QByteArray::fromStdString(*encoded) + "\r\n";
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return fileError(path, file.errorString());
    return Status::Ok();
}

Result<QStringList> readPresortFile(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return QStringList();
    if (!file.open(QIODevice::ReadOnly))
        return fileError(path, file.errorString());
    QStringList lines;
    for (QByteArray line : file.readAll().split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines << QString::fromStdString(engine::cp1252::toUtf8(line.toStdString()));
    }
    // The last line ends with its line break; what follows it is no line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

}  // namespace qorvel::labels
