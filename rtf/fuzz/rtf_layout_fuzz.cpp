// Any bytes as a letter: read them and lay the pages out as printing would, drawing
// the first few and the last.
#include "rtf/page_layout.h"
#include "rtf/rtf_reader.h"

#include <QGuiApplication>
#include <QTextDocument>

using namespace qorvel::rtf;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);  // fonts need it
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QTextDocument doc;
    PageSettings page;
    readRtf(QByteArrayView(data, qsizetype(size)), doc, page);
    const PageLayout layout(doc, QSizeF(page.width - page.left - page.right, page.height - page.top - page.bottom));
    const int pages = layout.pageCount();
    for (int p : {0, 1, 2, pages - 1})
        (void)layout.pieces(p);
    (void)layout.pageAt(layout.pageStart(pages - 1));
    return 0;
}
