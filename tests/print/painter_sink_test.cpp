// Drawing on a device: strokes land on whole pixels by the canvas's rule, and the
// preview lays text out with the printer's metrics, so a line of text ends where
// it ends on paper whatever the zoom.
#include "fake_printers.h"
#include "print/file_preview.h"
#include "print/painter_sink.h"
#include "print/report_filer.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace qorvel::print;
namespace units = qorvel::units;

namespace {

// The rows (or columns) a stroke darkens along one column (or row), and whether
// any of them is only partly dark.
struct Coverage {
    QList<int> dark;
    bool grey = false;
};

Coverage coverageAlong(const QImage& image, bool column, int at) {
    Coverage c;
    const int n = column ? image.height() : image.width();
    for (int i = 0; i < n; ++i) {
        const int g = qGray(column ? image.pixel(at, i) : image.pixel(i, at));
        if (g < 250)
            c.dark << i;
        if (g > 5 && g < 250)
            c.grey = true;
    }
    return c;
}

TEST(PainterSink, StrokesCoverWholePixelsByTheCanvasRule) {
    const struct {
        int width;
        QList<int> pixels;  // around the line at pixel 100
    } cases[] = {
        {-1, {100}}, {-2, {99, 100}}, {-3, {99, 100, 101}}, {1, {100}}, {0, {100}}, {4, {98, 99, 100, 101}},
    };
    for (const auto& c : cases) {
        units::DeviceMapping mapping;
        mapping.dpiX = mapping.dpiY = 100;
        const PenSpec pen{qRgb(0, 0, 0), PenStyle::Solid, units::PenWidth(c.width)};
        for (bool horizontal : {true, false}) {
            QImage image(400, 400, QImage::Format_RGB32);
            image.fill(Qt::white);
            {
                QPainter painter(&image);
                PainterSink sink(painter, mapping);
                sink.draw(horizontal ? LineOp{0.5, 1.0, 3.5, 1.0, pen} : LineOp{1.0, 0.5, 1.0, 3.5, pen});
            }
            const Coverage across = coverageAlong(image, horizontal, 200);
            EXPECT_EQ(across.dark, c.pixels) << "width " << c.width << (horizontal ? " across" : " down");
            EXPECT_FALSE(across.grey) << "width " << c.width << ": no grey fringe";
            // The ends: from pixel 50 up to 349, nothing beyond.
            const Coverage along = coverageAlong(image, !horizontal, 100);
            EXPECT_EQ(along.dark.front(), 50) << "width " << c.width;
            EXPECT_EQ(along.dark.back(), 349) << "width " << c.width;
            EXPECT_FALSE(along.grey) << "width " << c.width;
        }
    }
}

// A solid box outlined in its own colour is drawn as one filled box; it must darken
// exactly the pixels the fill and the outline darken when their colours differ, and
// boxes drawn between others keep their stacking.
TEST(PainterSink, SolidBoxInItsOwnColourCoversWhatFillAndOutlineCover) {
    units::DeviceMapping mapping;
    mapping.dpiX = mapping.dpiY = 100;
    auto inked = [&](QRgb penColour, int width) {
        QImage image(300, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            PainterSink sink(painter, mapping);
            for (int i = 0; i < 3; ++i)
                sink.draw(ShapeOp{ShapeKind::Rectangle, 0.5 + i * 0.5, 0.5, 0.65 + i * 0.5, 1.75, 0, 0,
                                  PenSpec{penColour, PenStyle::Solid, units::PenWidth(width)}, BrushSpec{qRgb(0, 0, 0), BrushStyle::Solid}});
            // A white box over the middle bar hides part of it only if the bars came first.
            sink.draw(ShapeOp{ShapeKind::Fill, 0.9, 1.0, 1.3, 1.2, 0, 0, {}, BrushSpec{qRgb(255, 255, 255), BrushStyle::Solid}});
            sink.endPage();
        }
        QList<QPoint> dark;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 250)
                    dark << QPoint(x, y);
        return dark;
    };
    for (int width : {1, 2, 3, -2}) {
        const QList<QPoint> joined = inked(qRgb(0, 0, 0), width);
        EXPECT_EQ(joined, inked(qRgb(0, 0, 1), width)) << "pen width " << width;
        EXPECT_FALSE(joined.contains(QPoint(110, 110))) << "the white box lies on top";
    }
}

// The rightmost column with ink on a page image.
int inkEnd(const QImage& image) {
    for (int x = image.width() - 1; x >= 0; --x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < 160)
                return x;
        }
    }
    return -1;
}

TEST(PainterSink, PreviewEndsTextWhereThePrinterEndsIt) {
    RealPrintersAfterTest restore;
    FakePrinters none;
    none.install();
    PrinterDevice& device = PrinterDevice::shared();
    device.SelectPrinter("PDF file");
    ASSERT_TRUE(device.SetPaperSize(0, 7, 1));

    const struct {
        double points, zoom, dpi;
    } cases[] = {
        // Font sizes whose pixel height rounds far at these resolutions: 9 pt is 12.5
        // pixels at 100 dpi, 14 pt 19.4; 12 pt at 60 % on a 96 dpi screen 9.6, 11 pt
        // at 125 % 18.3.
        {9, 100, 100}, {14, 100, 100}, {12, 60, 96}, {11, 125, 96},
    };
    for (const auto& c : cases) {
        QByteArray stream;
        TReportFiler filer(stream, PrinterDevice::shared());
        filer.OnPrint = [&](TBaseReport& r) {
            r.SetFont("Arial", c.points);
            QString text;
            for (int i = 0; r.TextWidth(text) < 6; ++i)
                text += QStringLiteral("quick brown fox %1 ").arg(i);
            r.SetCursorY(0.7);
            r.PrintLeft(text.trimmed() + QStringLiteral("l"), 0.25);
        };
        ASSERT_TRUE(filer.Execute());
        TFilePreview preview;
        ASSERT_TRUE(preview.open(stream));
        // Played back at the print resolution it is the printer's own layout.
        const double onPaper = inkEnd(preview.renderPage(0, 100, units::kPrintDpi)) / units::kPrintDpi;
        const double scale = c.dpi * c.zoom / 100;
        EXPECT_NEAR(inkEnd(preview.renderPage(0, c.zoom, c.dpi)), onPaper * scale, 1.5)
            << c.points << " pt at " << c.dpi << " dpi, " << c.zoom << " %";
    }
}

}  // namespace
