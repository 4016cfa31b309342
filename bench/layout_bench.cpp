// The design surface's speed: repainting a surface that holds 200 elements, and
// dragging a selection of 50 elements (each mouse move, and the drop).
#include "layout/counter_label.h"
#include "layout/data_elements.h"
#include "layout/data_panel.h"
#include "layout/multi_line_label.h"
#include "layout/plain_label.h"
#include "layout/selection_frame.h"
#include "layout/symbol_label.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace qorvel::layout;

namespace {

// 200 elements in a grid over a 1000 by 700 surface: texts, counters, symbols,
// text blocks and address blocks.
void fill(TGDataPanel& panel) {
    panel.resize(1000, 700);
    for (int i = 0; i < 200; ++i) {
        const QRect r(10 + (i % 10) * 98, 10 + (i / 10) * 34, 90, 30);
        TGGraphicControl* e = nullptr;
        switch (i % 5) {
        case 0: {
            auto* t = new TGPLabel;
            t->SetCaption(QStringLiteral("Label %1").arg(i));
            t->SetDepthShadow(2);
            e = t;
            break;
        }
        case 1: e = new TGCounterLabel; break;
        case 2: e = new TGSymbolLabel; break;
        case 3: {
            auto* m = new TGMultiLineLabel;
            m->SetItems({QStringLiteral("First line"), QStringLiteral("Second line")});
            e = m;
            break;
        }
        case 4: e = new TGDMultiLineAddressLabel; break;
        }
        e->Loaded();
        panel.AddElement(e, r);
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

}  // namespace

BENCHMARK(RepaintSurfaceWith200Elements)->Unit(benchmark::kMillisecond);
BENCHMARK(DragMoveWith50Selected)->Unit(benchmark::kMillisecond);
BENCHMARK(DropOf50Selected)->Unit(benchmark::kMillisecond);
