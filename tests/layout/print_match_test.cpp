// The design view matches paper: a surface holding every text and data kind is
// printed onto the preview's recording and onto the PDF printer, and both pages are
// compared with the surface's own paint (printing, nothing selected, no grid or
// outline) at 96 dpi; the PDF's text lies where the layout puts it.
#include "layout/data_panel.h"
#include "layout/graphic_control.h"
#include "layout/multi_line_label.h"
#include "layout/plain_label.h"
#include "print/file_preview.h"
#include "print/printer_device.h"
#include "print/report_filer.h"
#include "print/report_printer.h"

#include "fake_printers.h"
#include "pdf_compare.h"
#include "sample_layout.h"
#include "scripted_dialog_service.h"

#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qorvel::layout;
using namespace qorvel::print;

namespace {

constexpr double kOriginInches = 0.5;  // where the layout lies on the sheet
constexpr int kDpi = 96;
constexpr int kOrigin = int(kOriginInches * kDpi);

// The share of pixels within `area` whose grey levels differ by more than 35 %,
// outside the boxes given (elements that differ from paper on purpose).
double differingBeyondFuzz(const QImage& a, const QImage& b, const QRect& area, const QList<QRect>& skip) {
    if (a.size() != b.size())
        return 1;
    const QImage ga = a.convertToFormat(QImage::Format_Grayscale8), gb = b.convertToFormat(QImage::Format_Grayscale8);
    qint64 differing = 0, counted = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (std::any_of(skip.begin(), skip.end(), [&](const QRect& r) { return r.contains(x, y); }))
                continue;
            ++counted;
            differing += std::abs(ga.constScanLine(y)[x] - gb.constScanLine(y)[x]) > 0.35 * 255;
        }
    }
    return double(differing) / double(counted);
}

class PrintMatch : public testing::Test {
protected:
    void SetUp() override {
        none.install();
        PrinterDevice::shared().SelectPrinter(QString::fromLatin1(PrinterDevice::kPdfPrinter));
        panel.Records = &records;
        fillSampleRecord(records);
    }

    // The surface as it paints itself while printing, placed on a white sheet.
    QImage surfacePaint(QSize page) {
        panel.SetPrinting(true);
        panel.DataChanged();
        QImage image(page, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.setDotsPerMeterX(int(kDpi / 0.0254 + 0.5));
        image.setDotsPerMeterY(int(kDpi / 0.0254 + 0.5));
        panel.render(&image, QPoint(kOrigin, kOrigin));
        return image;
    }
    void print(TBaseReport& r) {
        r.OnPrint = [this](TBaseReport& report) {
            panel.SetPrinting(true);
            panel.DataChanged();
            panel.PrintElements(report, kOriginInches, kOriginInches);
        };
        ASSERT_TRUE(r.Execute());
    }
    // The layout's place on the sheet.
    QRect layoutArea() const { return panel.rect().translated(kOrigin, kOrigin); }
    // The boxes of elements that show something else on screen on purpose: the page
    // number ("##"), and text blocks, whose lines the screen spaces by the height of
    // "XXX" and paper by the canvas's line height.
    QList<QRect> deliberate(bool blocks) const {
        QList<QRect> boxes;
        for (TGGraphicControl* e : panel.Elements())
            if (qobject_cast<TGPageNumberLabel*>(e) || (blocks && qobject_cast<TGMultiLineBaseLabel*>(e)))
                boxes << e->geometry().translated(kOrigin, kOrigin).adjusted(-4, -4, 4, 4);
        return boxes;
    }

    // A failed comparison leaves both pages behind for a look.
    void keepOnFailure(const QImage& paper, const QImage& screen) {
        if (!HasFailure())
            return;
        paper.save(dir.filePath("paper.png"));
        screen.save(dir.filePath("screen.png"));
        dir.setAutoRemove(false);
        ADD_FAILURE() << "pages kept in " << dir.path().toStdString();
    }

    RealPrintersAfterTest restore;
    FakePrinters none;
    ScriptedDialogService dialogs;
    ListRecordSource records = ListRecordSource::addressFields();
    TGDataPanel panel;
    QTemporaryDir dir;
};

TEST_F(PrintMatch, ThePreviewPageLooksLikeTheSurface) {
    fillEveryKind(panel, false);
    QByteArray stream;
    TReportFiler filer(stream, PrinterDevice::shared());
    print(filer);
    TFilePreview preview;
    ASSERT_TRUE(preview.open(stream));
    const QImage paper = preview.renderPage(0, 100, kDpi);
    ASSERT_FALSE(paper.isNull());
    const QImage screen = surfacePaint(paper.size());
    const QRect page = paper.rect();
    EXPECT_LE(differingBeyondFuzz(paper, screen, page, deliberate(false)), 0.005);
    // Within the layout itself, apart from the text blocks, the two are the same; the
    // surface moved by two pixels is not.
    const double share = differingBeyondFuzz(paper, screen, layoutArea(), deliberate(true));
    EXPECT_LE(share, 0.005);
    const QImage shifted = screen.copy(2, 2, screen.width(), screen.height());
    EXPECT_GT(differingBeyondFuzz(paper, shifted, layoutArea(), deliberate(true)), 0.01);
    keepOnFailure(paper, screen);
}

TEST_F(PrintMatch, ThePdfPageLooksLikeTheSurface) {
    fillEveryKind(panel, false);
    TReportPrinter printer{PrinterDevice::shared()};
    printer.OutputFile = dir.filePath("layout.pdf");
    print(printer);
    QString why;
    const QImage paper = rasterisePdfPage(printer.OutputFile, 1, kDpi, &why);
    if (paper.isNull())
        GTEST_SKIP() << why.toStdString();
    // Poppler places and smooths glyphs its own way at 96 dpi, so text edges differ
    // by a pixel here and there; the page as a whole stays within the bound.
    const QImage screen = surfacePaint(paper.size());
    EXPECT_LE(differingBeyondFuzz(paper, screen, paper.rect(), deliberate(false)), 0.005);
    keepOnFailure(paper, screen);
}

// Rotated text goes through the canvas's clipped text call with the font turned.
TEST_F(PrintMatch, RotatedTextLooksLikeTheSurface) {
    fillEveryKind(panel, true);
    QByteArray stream;
    TReportFiler filer(stream, PrinterDevice::shared());
    print(filer);
    TFilePreview preview;
    ASSERT_TRUE(preview.open(stream));
    const QImage paper = preview.renderPage(0, 100, kDpi);
    QRect turned;
    for (TGGraphicControl* e : panel.Elements())
        if (auto* label = qobject_cast<TGPLabel*>(e); label && label->Angle() == 90)
            turned = e->geometry().translated(kOrigin, kOrigin);
    ASSERT_FALSE(turned.isNull());
    EXPECT_LE(differingBeyondFuzz(paper, surfacePaint(paper.size()), turned, {}), 0.005);
}

TEST_F(PrintMatch, TextPlacedAtAnInchAndAHalfLandsThereInThePdf) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    panel.resize(480, 300);
    auto* text = new TGPLabel;
    text->Loaded();
    panel.AddElement(text, QRect(96, 48, 142, 33));
    text->SetCaption(QStringLiteral("Placed"));
    TReportPrinter printer{PrinterDevice::shared()};
    printer.OutputFile = dir.filePath("placed.pdf");
    printer.OnPrint = [this](TBaseReport& r) { panel.PrintElements(r, 0, 0); };
    ASSERT_TRUE(printer.Execute());
    QProcess p;
    p.start(pdftotext, {QStringLiteral("-bbox"), printer.OutputFile, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">Placed</word>)re"));
    const QRegularExpressionMatch m = word.match(html);
    ASSERT_TRUE(m.hasMatch()) << html.toStdString();
    const double xMin = m.captured(1).toDouble() / 72, yMin = m.captured(2).toDouble() / 72;
    // Liberation Sans at 10 points: the cell is 1.15 em high, 0.15 em of it above the capitals.
    const double internalLeading = 0.15 * 10 / 72.0;
    EXPECT_NEAR(xMin, 1.0, 0.01);
    EXPECT_NEAR(yMin, 0.5, 0.01 + internalLeading);
}

}  // namespace
