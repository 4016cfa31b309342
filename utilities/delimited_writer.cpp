#include "utilities/delimited_writer.h"

#include "engine/codepage.h"

#include <QIODevice>

namespace qorvel {

const QStringList& textExportFields() {
    static const QStringList fields = {
        QStringLiteral("PREFIX"), QStringLiteral("FNAME"),   QStringLiteral("MIDDLE"), QStringLiteral("LNAME"),
        QStringLiteral("TITLE"),  QStringLiteral("ORG"),     QStringLiteral("STREET"), QStringLiteral("STREET2"),
        QStringLiteral("CITY"),   QStringLiteral("STATE"),   QStringLiteral("ZIP"),    QStringLiteral("COUNTRY"),
        QStringLiteral("PHONE"),  QStringLiteral("PHONE2"),  QStringLiteral("EMAIL"),  QStringLiteral("FAX"),
        QStringLiteral("DATE"),   QStringLiteral("USER1"),   QStringLiteral("USER2"),  QStringLiteral("CODES"),
    };
    return fields;
}

DelimitedWriter::DelimitedWriter(QIODevice& device, TextEncoding encoding) : device_(device), encoding_(encoding) {}

bool DelimitedWriter::writeLine(const QStringList& values) {
    QString line;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            line += QLatin1Char(',');
        line += QLatin1Char('"');
        if (values[i].contains(QLatin1Char('"')))
            line += QString(values[i]).replace(QLatin1Char('"'), QLatin1String("\"\""));
        else
            line += values[i];
        line += QLatin1Char('"');
    }
    line += QLatin1String("\r\n");

    bool ascii = true;
    for (const QChar c : line)
        ascii = ascii && c.unicode() < 0x80;
    // Most lines are plain ASCII, the same bytes in either encoding.
    QByteArray bytes = ascii ? line.toLatin1() : line.toUtf8();
    if (encoding_ == TextEncoding::Windows1252) {
        if (!ascii) {
            auto stored =
                engine::cp1252::fromUtf8(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
            if (!stored.ok()) {
                error_ = QString::fromStdString(stored.message());
                return false;
            }
            bytes = QByteArray::fromStdString(*stored);
        }
    } else if (!started_) {
        bytes.prepend("\xEF\xBB\xBF");
    }
    if (device_.write(bytes) != bytes.size()) {
        error_ = device_.errorString();
        return false;
    }
    started_ = true;
    return true;
}

}  // namespace qorvel
