// A page as a picture for the previews: the sheet the caller asks for, ink only inside
// the text area, and the next page's start as the canvas gives it.
#include "print/printer_device.h"
#include "rtf/page_image.h"
#include "rtf/rich_document.h"
#include "rtf/text_finder.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace qorvel::rtf;
using qorvel::print::PrinterDevice;

namespace {

// Where the image is not white.
QRect inked(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 200)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(PageImage, TheSheetWithInkInsideTheTextAreaAtEachZoom) {
    RichDocument doc;
    QByteArray rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\paperw12240\\paperh15840\\margl1440\\margr1440\\margt1440\\margb1440"
                     "\\f0\\fs24 ";
    for (int i = 0; i < 80; ++i)
        rtf += "A line of text that is long enough to be wrapped somewhere along the way, number " +
               QByteArray::number(i) + ".\\par ";
    doc.loadRtf(rtf + "}");
    for (int zoom : {42, 100, 156}) {
        SCOPED_TRACE(zoom);
        doc.setZoom(zoom);
        const QSize sheet(816 * zoom / 100, 1056 * zoom / 100);
        const QPoint origin(96 * zoom / 100, 96 * zoom / 100);
        const PageImage first = renderPageImage(doc, PrinterDevice::shared(), 96, sheet, origin, 0);
        ASSERT_FALSE(first.image.isNull());
        EXPECT_EQ(first.image.size(), sheet);
        const QRect ink = inked(first.image);
        const QRect area(origin, QSize(624 * zoom / 100, 864 * zoom / 100));
        EXPECT_TRUE(area.adjusted(-1, -1, 2, 2).contains(ink)) << ink.x() << "," << ink.y() << " " << ink.width()
                                                                 << "x" << ink.height();
        EXPECT_GT(ink.width(), area.width() * 3 / 4);  // the lines are wrapped at the area's width
        EXPECT_GT(ink.height(), area.height() * 3 / 4);
        ASSERT_GT(first.next, 0);
        // Lines break where they break at 100 %: the next page starts at the same place.
        doc.setZoom(100);
        EXPECT_EQ(renderPageImage(doc, PrinterDevice::shared(), 96, QSize(816, 1056), QPoint(96, 96), 0).next, first.next);
        doc.setZoom(zoom);
        EXPECT_EQ(renderPageImage(doc, PrinterDevice::shared(), 96, sheet, origin, first.next).next, 0);  // two pages
    }
    EXPECT_TRUE(renderPageImage(doc, PrinterDevice::shared(), 96, QSize(0, 100), QPoint(), 0).image.isNull());
}

TEST(TextFinder, PatternsFindEachMatchOnceInOnePass) {
    RichDocument doc;
    doc.loadRtf("{\\rtf1 [a] [B] [ab] [b]\\par [A]}");
    TextFinder finder(doc.text());
    finder.toStart();
    QStringList found;
    while (finder.findNext(QRegularExpression("\\[(a|b)\\]"))) {
        found << finder.matchedText();
        finder.replace("[a]");  // the value is not searched again
    }
    EXPECT_EQ(found, (QStringList{"[a]", "[b]"}));
    EXPECT_EQ(doc.plainText(), "[a] [B] [ab] [a]\n[A]\n");
    finder.toStart();
    EXPECT_TRUE(finder.findNext(QRegularExpression("\\[b\\]", QRegularExpression::CaseInsensitiveOption)));
    EXPECT_EQ(finder.matchedText(), "[B]");
    // A pattern that matches nothing at all finds nothing, rather than forever.
    finder.toStart();
    EXPECT_FALSE(finder.findNext(QRegularExpression("x*")));
    EXPECT_FALSE(finder.findNext(QRegularExpression("(")));
}

}  // namespace
