// The POSTNET element on paper: the digits and bars each kind of ZIP gives, and a
// barcode printed to a PDF, rasterised and read back to its digits.
#include "layout/data_panel.h"
#include "layout/postnet.h"
#include "layout/postnet_element.h"
#include "print/printer_device.h"
#include "print/report_printer.h"

#include "bar_decoder.h"
#include "fake_printers.h"
#include "list_record_source.h"
#include "pdf_compare.h"
#include "recording_canvas.h"
#include "scripted_dialog_service.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qorvel::layout;
using namespace qorvel::print;

namespace {

// The published POSTNET table: five bars per digit, 1 full, 0 half.
const char* const kDigitBars[] = {"11000", "00011", "00101", "00110", "01001",
                                  "01010", "01100", "10001", "10010", "10100"};

QString expectedBars(const QString& digits) {
    QString bars = QStringLiteral("F");
    for (QChar d : digits)
        for (const char* b = kDigitBars[d.digitValue()]; *b; ++b)
            bars += *b == '1' ? QLatin1Char('F') : QLatin1Char('H');
    return bars + QLatin1Char('F');
}

struct Case {
    const char* what;
    const char* zip;
    const char* street;
    TPostNetBarCodeType type;
    const char* digits;  // with the correction digit; nullptr: no barcode
};

const Case kCases[] = {
    {"5-digit ZIP", "97301", "12 Elm Street", pnbc5Digit, "973010"},
    {"ZIP+4", "12345-6789", "", pnbc9Digit, "1234567895"},
    {"delivery point", "12345-6789", "123 MAIN ST", pnbc11Digit, "123456789230"},
    {"delivery point of a single digit", "02134-1111", "123 MAIN ST APT 5", pnbc11Digit, "021341111051"},
    {"delivery point without a number", "02134-1111", "MAIN STREET", pnbc11Digit, "021341111998"},
    {"military address", "09012-3456", "PSC 1234 BOX 5678 APO AE", pnbc11Digit, "090123456992"},
    {"5-digit ZIP with the 11-digit type", "97301", "12 Elm Street", pnbc11Digit, "973010"},
    {"ZIP+4 with the 5-digit type", "12345-6789", "", pnbc5Digit, "123455"},
    {"four characters", "1234", "1 MAIN ST", pnbc11Digit, nullptr},
    {"a Canadian postal code", "K1A 0B1", "", pnbc5Digit, nullptr},
};

struct PostNetOnPaper : testing::Test {
    ScriptedDialogService dialogs;
    ListRecordSource records = ListRecordSource::addressFields();
    TGDataPanel panel;

    TGPostNetBarCode* barcode(const Case& c, QPoint at) {
        auto* b = new TGPostNetBarCode;
        b->Loaded();
        b->SetZipCodeField(QStringLiteral("ZIP"));
        b->SetAddressField(QStringLiteral("STREET"));
        b->SetBarCodeType(c.type);
        panel.AddElement(b, QRect(at, QSize(270, 16)));
        return b;
    }
    void setRecord(const Case& c) {
        records.values = {{"ZIP", QString::fromLatin1(c.zip)}, {"STREET", QString::fromLatin1(c.street)}};
        panel.Records = &records;
    }
};

TEST_F(PostNetOnPaper, EachKindOfZipGivesItsDigitsAndBars) {
    for (const Case& c : kCases) {
        panel.ClearElements();
        setRecord(c);
        TGPostNetBarCode* b = barcode(c, QPoint(96, 48));
        b->RefreshData();
        RecordingCanvas canvas;
        canvas.OnPrint = [&](TBaseReport& r) { b->PrintTo(r, 0.5, 0.25); };
        ASSERT_TRUE(canvas.Execute());
        const std::vector<ShapeOp> bars = canvas.all<ShapeOp>();
        if (!c.digits) {
            EXPECT_TRUE(bars.empty()) << c.what;
            continue;
        }
        EXPECT_EQ(b->Code(), QString::fromLatin1(c.digits)) << c.what;
        QString pattern;
        for (size_t i = 0; i < bars.size(); ++i) {
            const ShapeOp& bar = bars[i];
            EXPECT_NEAR(bar.x1, 1.5 + 0.046 * double(i), 1e-9) << c.what << " bar " << i;
            EXPECT_NEAR(bar.x2 - bar.x1, 0.015, 1e-9) << c.what;
            EXPECT_NEAR(bar.y2, 0.75 + 0.125, 1e-9) << c.what << ": bottoms aligned";
            pattern += bar.y2 - bar.y1 > 0.1 ? QLatin1Char('F') : QLatin1Char('H');
        }
        EXPECT_EQ(pattern, expectedBars(QString::fromLatin1(c.digits))) << c.what;
    }
}

TEST_F(PostNetOnPaper, APrintedBarcodeReadsBackToItsDigits) {
    RealPrintersAfterTest restore;
    FakePrinters none;
    none.install();
    PrinterDevice::shared().SelectPrinter(QString::fromLatin1(PrinterDevice::kPdfPrinter));
    QTemporaryDir dir;
    const Case printedCases[] = {kCases[0], kCases[1], kCases[2], kCases[6]};
    TReportPrinter printer{PrinterDevice::shared()};
    printer.OutputFile = dir.filePath(QStringLiteral("postnet.pdf"));
    // One barcode a row, an inch apart, each with its own record.
    printer.OnPrint = [&](TBaseReport& r) {
        for (int row = 0; row < 4; ++row) {
            panel.ClearElements();
            setRecord(printedCases[row]);
            barcode(printedCases[row], QPoint(0, 0))->RefreshData();
            panel.PrintElements(r, 1.0, 1.0 + row);
        }
    };
    ASSERT_TRUE(printer.Execute());
    constexpr int kDpi = 400;
    QString why;
    const QImage page = rasterisePdfPage(printer.OutputFile, 1, kDpi, &why);
    if (page.isNull())
        GTEST_SKIP() << why.toStdString();
    for (int row = 0; row < 4; ++row) {
        const Case& c = printedCases[row];
        const std::vector<FoundBar> found = findBars(page, kDpi, QRectF(0.9, 0.9 + row, 3.2, 0.35));
        const PostNetReading reading = readPostNet(found);
        const auto digits = decodePostNetBars(reading.bars);
        ASSERT_TRUE(digits.ok()) << c.what << ": " << digits.message() << " from " << reading.bars.toStdString();
        EXPECT_EQ(*digits, QString::fromLatin1(c.digits)) << c.what;
        EXPECT_NEAR(found.front().left, 1.0, 1.5 / kDpi) << c.what;
        EXPECT_NEAR(found.front().top, 1.0 + row, 1.5 / kDpi) << c.what;
        EXPECT_NEAR(reading.pitch, kPostNetBarPitch, 1.0 / kDpi) << c.what;
        EXPECT_NEAR(reading.width, kPostNetBarWidth, 2.0 / kDpi) << c.what;
        EXPECT_NEAR(reading.tallHeight, kPostNetTallHeight, 2.0 / kDpi) << c.what;
        EXPECT_NEAR(reading.shortHeight, kPostNetShortHeight, 2.0 / kDpi) << c.what;
    }
}

}  // namespace
