// Any bytes as a letter: read them, write the document and read it back. What we write
// must read back without complaint and write the same again.
#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <cstdlib>

using namespace qorvel::rtf;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);  // documents and fonts need it
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QTextDocument doc;
    PageSettings page;
    readRtf(QByteArrayView(data, qsizetype(size)), doc, page);

    const QByteArray written = writeRtf(doc, page);
    QTextDocument again;
    PageSettings pageAgain;
    const ReadReport report = readRtf(written, again, pageAgain);
    if (!report.clean() || pageAgain != page || writeRtf(again, pageAgain) != written)
        std::abort();
    return 0;
}
