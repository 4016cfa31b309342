// The design surface's speed: repainting a surface that holds 200 elements, dragging
// a selection of 50 elements (each mouse move, and the drop), and writing and reading
// back a layout of 500 elements.
#include "layout/counter_label.h"
#include "layout/data_elements.h"
#include "layout/data_panel.h"
#include "layout/element_classes.h"
#include "layout/image_element.h"
#include "layout/label_panel.h"
#include "layout/line_element.h"
#include "layout/postnet_element.h"
#include "layout/shape_element.h"
#include "layout/multi_line_label.h"
#include "layout/plain_label.h"
#include "layout/selection_frame.h"
#include "layout/symbol_label.h"

#include "gui_main.h"

#include <QApplication>
#include <QBuffer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace qorvel::layout;

namespace {

// An element of one of ten kinds: texts, counters, symbols, text blocks, address
// blocks, fields, shapes, lines, barcodes and pictures.
TGGraphicControl* newElement(int kind, int i) {
    switch (kind) {
    case 0: {
        auto* t = new TGPLabel;
        t->SetCaption(QStringLiteral("Label %1").arg(i));
        return t;
    }
    case 1: return new TGCounterLabel;
    case 2: return new TGSymbolLabel;
    case 3: {
        auto* m = new TGMultiLineLabel;
        m->SetItems({QStringLiteral("First line"), QStringLiteral("Second line")});
        return m;
    }
    case 4: return new TGDMultiLineAddressLabel;
    case 5: {
        auto* f = new TGPDLabel;
        f->SetDataFieldName(QStringLiteral("CITY"));
        f->SetDataFieldDescript(QStringLiteral("City"));
        return f;
    }
    case 6: return new TGLabelShapes;
    case 7: return new TGLineShape;
    case 8: return new TGPostNetBarCode;
    default: return new TGImage;
    }
}

// 200 elements of the text kinds in a grid over a 1000 by 700 surface.
void fill(TGDataPanel& panel) {
    panel.resize(1000, 700);
    for (int i = 0; i < 200; ++i) {
        TGGraphicControl* e = newElement(i % 5, i);
        if (auto* t = qobject_cast<TGPLabel*>(e))
            t->SetDepthShadow(2);
        e->Loaded();
        panel.AddElement(e, QRect(10 + (i % 10) * 98, 10 + (i / 10) * 34, 90, 30));
    }
    panel.SetDisplayDataValues(false);
    panel.DataChanged();
}

struct Window {
    TGDataPanel panel;
    Window() {
        fill(panel);
        panel.show();
        QCoreApplication::processEvents();
        panel.repaint();
    }
};

void RepaintSurfaceWith200Elements(benchmark::State& state) {
    Window w;
    for (auto _ : state)
        w.panel.repaint();
}

void DragMoveWith50Selected(benchmark::State& state) {
    Window w;
    const QList<TGGraphicControl*> all = w.panel.Elements();
    for (int i = 0; i < 50; ++i)
        w.panel.Frame()->SelectElement(all[i]);
    TGHandle* frame = w.panel.Frame();
    frame->AdoptPress(QPoint(100, 100), 0);
    qint64 t = 20;
    int step = 0;
    for (auto _ : state) {
        const QPoint at(100 + step % 200, 100 + (step / 2) % 150);
        frame->FrameMouseMove(at, Qt::LeftButton, Qt::NoModifier, t += 16);
        QCoreApplication::processEvents();  // the moved feedback is painted
        ++step;
    }
}

void DropOf50Selected(benchmark::State& state) {
    Window w;
    const QList<TGGraphicControl*> all = w.panel.Elements();
    for (int i = 0; i < 50; ++i)
        w.panel.Frame()->SelectElement(all[i]);
    TGHandle* frame = w.panel.Frame();
    qint64 t = 0;
    int dx = 1;
    for (auto _ : state) {
        frame->AdoptPress(QPoint(100, 100), t);
        frame->FrameMouseMove(QPoint(100 + dx, 100), Qt::LeftButton, Qt::NoModifier, t + 20);
        frame->FrameMouseUp(QPoint(100 + dx, 100), Qt::LeftButton, Qt::NoModifier, t + 200);
        QCoreApplication::processEvents();  // the refit and the repaint
        t += 1000;
        dx = -dx;
    }
}

// 500 elements of every label kind, as on a large label sheet's layout; every tenth
// picture holds a small bitmap.
void fillLabel(TGLabelPanel& panel) {
    panel.resize(2000, 1500);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    QImage(48, 32, QImage::Format_RGB32).save(&buffer, "BMP");
    const ElementPicture picture = *ElementPicture::fromFileBytes(bmp);
    for (int i = 0; i < 500; ++i) {
        TGGraphicControl* e = newElement(i % 10, i);
        if (auto* image = qobject_cast<TGImage*>(e); image && i % 100 == 9)
            image->SetPicture(picture);
        e->Loaded();
        panel.AddElement(e, QRect(10 + (i % 20) * 98, 10 + (i / 20) * 58, 90, 50));
    }
}

struct Layout500 {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("BIN00001.L"));
    QWidget form;
    TGLabelPanel* panel = new TGLabelPanel(&form);
    Layout500() { fillLabel(*panel); }
};

void WriteLayoutOf500Elements(benchmark::State& state) {
    Layout500 l;
    for (auto _ : state)
        if (!l.panel->SaveLayout(l.path).ok())
            state.SkipWithError("the layout was not written");
}

void ReadLayoutOf500Elements(benchmark::State& state) {
    Layout500 l;
    if (!l.panel->SaveLayout(l.path).ok())
        state.SkipWithError("the layout was not written");
    for (auto _ : state) {
        state.PauseTiming();
        l.panel->ClearElements();
        state.ResumeTiming();
        if (!l.panel->LoadLayout(l.path).ok())
            state.SkipWithError("the layout was not read");
    }
}

}  // namespace

BENCHMARK(WriteLayoutOf500Elements)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReadLayoutOf500Elements)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(RepaintSurfaceWith200Elements)->Unit(benchmark::kMillisecond);
BENCHMARK(DragMoveWith50Selected)->Unit(benchmark::kMillisecond);
BENCHMARK(DropOf50Selected)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::runInApplication<QApplication>(argc, argv); }
