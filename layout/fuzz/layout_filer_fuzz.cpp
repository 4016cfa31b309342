// Any bytes as a layout file: read list after list onto label surfaces as the
// program reads layouts, then painted, printed to a recording and written back.
// Nothing may crash, hang or grow without bound, whatever the file holds.
#include "layout/element_classes.h"
#include "layout/label_panel.h"
#include "layout/layout_filer.h"
#include "print/printer_device.h"
#include "print/report_filer.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

using namespace qorvel;
using namespace qorvel::layout;

// Qt keeps font and glyph caches for the life of the program; they are no leaks.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: it must outlive Qt's own statics, which go first at exit.
    new QApplication(*argc, *argv);
    RegisterEveryElementClass();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QWidget form;
    ElementListReader reader(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    LayoutReadNotes notes;
    QList<TGLabelPanel*> surfaces;
    // A section file holds several lists; read until the bytes end or fail.
    for (int list = 0; list < 4 && !reader.atEnd(); ++list) {
        auto* panel = new TGLabelPanel(&form);
        panel->resize(400, 300);
        surfaces << panel;
        if (!TGLabelObjectFiler(&form).ReadElementList(reader, *panel, &notes))
            break;
    }
    QImage screen(400, 300, QImage::Format_ARGB32_Premultiplied);
    QByteArray recording;
    print::TReportFiler recorder(recording, print::PrinterDevice::shared());
    recorder.OnPrint = [&](print::TBaseReport& r) {
        for (TGLabelPanel* panel : surfaces)
            panel->PrintElements(r, 0.5, 0.5);
    };
    for (TGLabelPanel* panel : surfaces) {
        screen.fill(Qt::white);
        panel->render(&screen);
        (void)TGLabelObjectFiler::ElementListBytes(panel->Elements());
    }
    (void)recorder.Execute();
    return 0;
}
