// Any bytes, read with small limits so that every cut and cap is met: the reader must
// neither crash nor break its limits.
#include "utilities/delimited_reader.h"

#include <QBuffer>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3)
        return 0;
    using namespace qorvel;
    const TextEncoding encoding = data[0] & 1 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    DelimitedLimits limits;
    limits.lineChars = 1 + data[1] % 64;
    limits.columns = 1 + data[2] % 8;
    limits.recordChars = limits.lineChars + data[0] % 128;
    QByteArray bytes(reinterpret_cast<const char*>(data + 3), static_cast<qsizetype>(size - 3));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    DelimitedReader reader(device, encoding, limits);
    DelimitedRecord record;
    qint64 records = 0;
    while (reader.next(record)) {
        if (++records > bytes.size() + 1 || record.values.isEmpty() || record.values.size() > limits.columns)
            std::abort();
        if (encoding == TextEncoding::Windows1252) {
            qsizetype kept = 0;
            for (const QString& v : record.values)
                kept += v.size();
            if (kept > limits.lineChars)
                std::abort();
        }
    }
    return 0;
}
