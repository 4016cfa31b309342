// The Intelligent Mail barcode element: what layout files hold of it, the surfaces
// that can read it, its menu and dialog, the bars it prints for each kind of ZIP code
// and piece, and a barcode printed to a PDF, rasterised at 600 dpi and read back.
#include "layout/element_classes.h"
#include "layout/imb_dialog.h"
#include "layout/imb_element.h"
#include "layout/intelligent_mail.h"
#include "layout/label_panel.h"
#include "layout/layout_filer.h"
#include "layout/mailer_profile.h"
#include "print/printer_device.h"
#include "print/report_printer.h"

#include "bar_decoder.h"
#include "fake_printers.h"
#include "list_record_source.h"
#include "pdf_compare.h"
#include "recording_canvas.h"
#include "scripted_dialog_service.h"
#include "temp_home.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImageReader>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::layout;
using namespace qorvel::print;

namespace {

QByteArray name(const char* s) { return char(std::strlen(s)) + QByteArray(s); }
QByteArray prop(const char* n, const QByteArray& value) { return name(n) + value; }

// The published worked example's tracking code: barcode ID 01, service type 234,
// mailer 567094, serial 987654321.
MailPieceSerials exampleSerials() {
    MailPieceSerials s;
    s.profile.barcodeId = QStringLiteral("01");
    s.profile.serviceType = QStringLiteral("234");
    s.profile.mailerId = QStringLiteral("567094");
    s.first = 987654321;
    s.count = 3;
    return s;
}

struct ImbElement : testing::Test {
    TempHome home;
    ScriptedDialogService dialogs;
    ListRecordSource records = ListRecordSource::addressFields();
    MailPieceSerials serials = exampleSerials();
    QWidget owner;
    TGLabelPanel* panel = new TGLabelPanel(&owner);

    void SetUp() override {
        RegisterEveryElementClass();
        panel->resize(480, 300);
        panel->Records = &records;
    }
    void TearDown() override { RegisterEveryElementClass(); }

    TGIMBarCode* barcode(QPoint at = {96, 48}) {
        auto* b = qobject_cast<TGIMBarCode*>(panel->CreateElementOf(psIMBarCode, QRect(at, QSize(10, 10))));
        EXPECT_TRUE(b);
        return b;
    }
    void setRecord(const QString& zip, const QString& street) {
        records.values = {{"ZIP", zip}, {"STREET", street}};
        panel->DataChanged();
    }
    static QStringList menuTexts(QMenu* m) {
        QStringList out;
        for (QAction* a : m->actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    }
    // The bars an element printed at (0.5, 0.25) inch, read back from the drawing calls.
    std::vector<FoundBar> printedBars(TGIMBarCode& b, QStringList* texts = nullptr) {
        RecordingCanvas canvas;
        canvas.OnPrint = [&](TBaseReport& r) { b.PrintTo(r, 0.5, 0.25); };
        EXPECT_TRUE(canvas.Execute());
        std::vector<FoundBar> bars;
        for (const ShapeOp& s : canvas.all<ShapeOp>()) {
            EXPECT_EQ(s.pen.style, PenStyle::Clear) << "an outline would widen the bars";
            bars.push_back(FoundBar{s.x1, s.x2, s.y1, s.y2});
        }
        if (texts)
            for (const TextOp& t : canvas.all<TextOp>())
                *texts << t.text;
        return bars;
    }
};

// --- The layout file ---------------------------------------------------------------------------

TEST_F(ImbElement, AFileHoldsItsPropertiesInOrderAndLeavesDefaultsOut) {
    TGIMBarCode* b = barcode();
    const auto withTool = TGLabelObjectFiler::ElementListBytes({b});
    ASSERT_TRUE(withTool.ok());
    EXPECT_TRUE(withTool->contains(prop("ZipCodeField", '\x06' + name("ZIP")) +
                                   prop("AddressField", '\x06' + name("STREET")) + QByteArray("\x00\x00\x00", 3)))
        << "the tool's fields; 11-digit routing and no text are the defaults";

    b->SetRoutingType(imr5Digit);
    b->SetShowText(true);
    b->SetZipCodeField(QString());
    const auto changed = TGLabelObjectFiler::ElementListBytes({b});
    ASSERT_TRUE(changed.ok());
    EXPECT_TRUE(changed->contains(prop("AddressField", '\x06' + name("STREET")) +
                                  prop("RoutingType", '\x07' + name("imr5Digit")) + prop("ShowText", "\x09") +
                                  QByteArray("\x00\x00\x00", 3)));
    EXPECT_FALSE(changed->contains(name("ZipCodeField"))) << "an empty text is left out";
}

TEST_F(ImbElement, OnlyASurfaceOfMailPiecesKnowsItsClass) {
    TGIMBarCode* b = barcode();
    b->SetRoutingType(imr9Digit);
    const QByteArray bytes = *TGLabelObjectFiler::ElementListBytes({b});
    const QString path = home.file(QStringLiteral("sysdata/BIN00001.L"));
    home.write(QStringLiteral("sysdata/BIN00001.L"), bytes);

    ForgetElementClasses();
    RegisterElementClasses(ReportBandClasses());
    TGDataPanel target;
    EXPECT_EQ(TGLabelObjectFiler(&owner).ReadSurface(path, target).message(), "Class TGIMBarCode not found");
    EXPECT_TRUE(target.Elements().isEmpty());

    TGLabelPanel label;  // constructing one registers the label classes
    ASSERT_TRUE(TGLabelObjectFiler(&owner).ReadSurface(path, target).ok());
    auto* back = qobject_cast<TGIMBarCode*>(target.Elements().value(0));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->RoutingType(), imr9Digit);
    EXPECT_EQ(back->ZipCodeField(), "ZIP");
    EXPECT_TRUE(LabelSurfaceClasses().contains(&TGIMBarCode::staticMetaObject));
    EXPECT_TRUE(MailPieceBarcodeClasses().contains(&TGIMBarCode::staticMetaObject));
}

// --- Design view, menu and dialog ----------------------------------------------------------------

TEST_F(ImbElement, TheDesignViewShowsAFixedPictureAndTheTextLineWhenAsked) {
    TGIMBarCode* b = barcode();
    const QSize picture = TGIMBarCode::BarCodeBitmap().size();
    EXPECT_EQ(picture, QSize(281, 14)) << "as long and high as the printed bars at 96 to the inch";
    auto paint = [b] {
        QImage img(400, 60, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        QPainter p(&img);
        b->PaintScreen(p);
        return img;
    };
    paint();
    EXPECT_EQ(b->size(), picture) << "a new element takes the picture's size";
    b->SetShowText(true);
    paint();
    EXPECT_EQ(b->size(), QSize(281, 14 + TGIMBarCode::kTextLinePixels));
    b->SetScale(1.5f);
    paint();
    EXPECT_EQ(b->size(), QSize(422, 40)) << "halves round to even";
    setRecord(QStringLiteral("99999"), QString());
    paint();
    EXPECT_EQ(b->size(), QSize(422, 40)) << "the record does not change the picture";
}

TEST_F(ImbElement, ItsMenuSetsTheRoutingCodeAndTheTextLine) {
    TGIMBarCode* b = barcode();
    EXPECT_EQ(menuTexts(b->ContextMenu()).mid(12).join(QLatin1Char('|')),
              "-|Barcode Properties|-|No Routing Code|5-Digit ZIP Code|ZIP+4|ZIP+4 and Delivery Point|-|Show Text");
    const struct {
        const char* item;
        TIMRoutingType type;
    } cases[] = {{"ZIP+4", imr9Digit}, {"No Routing Code", imrNone}, {"5-Digit ZIP Code", imr5Digit},
                 {"ZIP+4 and Delivery Point", imr11Digit}};
    for (const auto& c : cases) {
        b->MenuAction(QLatin1String(c.item))->trigger();
        EXPECT_EQ(b->RoutingType(), c.type) << c.item;
        b->UpdateMenu();
        for (const QString& caption : TIMBarCodeDialog::routingCaptions())
            EXPECT_EQ(b->MenuAction(caption)->isChecked(), caption == QLatin1String(c.item)) << c.item;
    }
    b->MenuAction(QStringLiteral("Show Text"))->trigger();
    b->UpdateMenu();
    EXPECT_TRUE(b->ShowText());
    EXPECT_TRUE(b->MenuAction(QStringLiteral("Show Text"))->isChecked());
}

TEST_F(ImbElement, ThePropertiesDialogOffersTheRecordsFieldsAndSetsTheElement) {
    TGIMBarCode* b = barcode();
    setRecord(QStringLiteral("01234-5678"), QStringLiteral("91 MAIN ST"));
    QStringList offered;
    dialogs.windows.push_back([&](QDialog& d) {
        auto* zip = d.findChild<QComboBox*>(QStringLiteral("ZipCodeField"));
        for (int i = 0; i < zip->count(); ++i)
            offered << zip->itemText(i);
        EXPECT_EQ(zip->currentText(), "ZIP");
        zip->setCurrentText(QStringLiteral("STREET2"));
        d.findChild<QComboBox*>(QStringLiteral("RoutingType"))->setCurrentIndex(int(imr5Digit));
        d.findChild<QCheckBox*>(QStringLiteral("ShowText"))->setChecked(true);
        return true;
    });
    ASSERT_TRUE(b->PropertiesCommand());
    EXPECT_EQ(dialogs.shown.back().title, "Intelligent Mail Barcode");
    EXPECT_TRUE(offered.contains("ZIP") && offered.contains("STREET2") && !offered.contains("MEMO"))
        << offered.join(' ').toStdString();
    EXPECT_EQ(b->ZipCodeField(), "STREET2");
    EXPECT_EQ(b->RoutingType(), imr5Digit);
    EXPECT_TRUE(b->ShowText());

    dialogs.windows.push_back([](QDialog& d) {
        d.findChild<QComboBox*>(QStringLiteral("RoutingType"))->setCurrentIndex(int(imrNone));
        return false;
    });
    EXPECT_FALSE(b->PropertiesCommand());
    EXPECT_EQ(b->RoutingType(), imr5Digit) << "Cancel changes nothing";
}

// --- Printing --------------------------------------------------------------------------------------

TEST_F(ImbElement, EachKindOfZipGivesItsRoutingCodeAndTheBarsCarryBothCodes) {
    const struct {
        const char* what;
        const char* zip;
        const char* street;
        TIMRoutingType type;
        const char* routing;
    } cases[] = {
        {"delivery point", "01234-5678", "91 MAIN ST", imr11Digit, "01234567891"},
        {"ZIP+4", "01234-5678", "91 MAIN ST", imr9Digit, "012345678"},
        {"5-digit ZIP", "01234-5678", "91 MAIN ST", imr5Digit, "01234"},
        {"no routing asked for", "01234-5678", "91 MAIN ST", imrNone, ""},
        {"5-digit ZIP with the 11-digit type", "01234", "91 MAIN ST", imr11Digit, "01234"},
        {"a ZIP that fails the range test", "1234", "91 MAIN ST", imr11Digit, ""},
        {"a Canadian postal code", "K1A 0B1", "", imr11Digit, ""},
    };
    panel->Serials = &serials;
    for (const auto& c : cases) {
        panel->ClearElements();
        TGIMBarCode* b = barcode();
        b->SetRoutingType(c.type);
        setRecord(QString::fromLatin1(c.zip), QString::fromLatin1(c.street));
        panel->RestartAll();
        const std::vector<FoundBar> bars = printedBars(*b);
        ASSERT_EQ(bars.size(), 65u) << c.what;
        for (std::size_t i = 0; i < bars.size(); ++i) {
            EXPECT_NEAR(bars[i].left, 1.5 + double(i) / 22, 1e-9) << c.what << " bar " << i;
            EXPECT_NEAR(bars[i].width(), 0.020, 1e-9) << c.what;
        }
        const double top = std::min_element(bars.begin(), bars.end(), [](const FoundBar& l, const FoundBar& r) {
                               return l.top < r.top;
                           })->top;
        EXPECT_NEAR(top, 0.75, 1e-9) << c.what << ": the bars start at the element's corner";
        const auto codes = decodeIntelligentMailBars(readIntelligentMail(bars).bars);
        ASSERT_TRUE(codes.ok()) << c.what << ": " << codes.message();
        EXPECT_EQ(codes->tracking, "01234567094987654321") << c.what;
        EXPECT_EQ(codes->routing, QLatin1String(c.routing)) << c.what;
    }
    // The published example's bars, as a sorter sees them.
    panel->ClearElements();
    TGIMBarCode* b = barcode();
    setRecord(QStringLiteral("01234-5678"), QStringLiteral("91 MAIN ST"));
    panel->RestartAll();
    EXPECT_EQ(readIntelligentMail(printedBars(*b)).bars,
              QStringLiteral("AADTFFDFTDADTAADAATFDTDDAAADDTDTTDAFADADDDTFFFDDTTTADFAAADFTDAADA"));
}

TEST_F(ImbElement, EveryPieceTakesTheNextSerialAndNoSerialsPrintNothing) {
    TGIMBarCode* b = barcode();
    b->SetShowText(true);
    setRecord(QStringLiteral("01234-5678"), QStringLiteral("91 MAIN ST"));
    EXPECT_TRUE(printedBars(*b).empty()) << "a surface printing without serials prints no barcode";

    panel->Serials = &serials;
    panel->RestartAll();
    QStringList serialsRead, texts;
    for (int piece = 0; piece < 3; ++piece) {
        const auto codes = decodeIntelligentMailBars(readIntelligentMail(printedBars(*b, &texts)).bars);
        ASSERT_TRUE(codes.ok()) << codes.message();
        serialsRead << codes->tracking.mid(11);
        panel->AdvanceAll();
    }
    EXPECT_EQ(serialsRead.join(' '), "987654321 987654322 987654323");
    EXPECT_EQ(texts.join('|'), "01 234 567094 987654321 01234-5678-91|01 234 567094 987654322 01234-5678-91|"
                               "01 234 567094 987654323 01234-5678-91");
    panel->RestartAll();
    EXPECT_EQ(b->TrackingCode(), "01234567094987654321") << "a new run starts at its first serial again";
}

TEST_F(ImbElement, APrintedBarcodeReadsBackFromPaperWithinTheTolerances) {
    RealPrintersAfterTest restore;
    FakePrinters none;
    none.install();
    PrinterDevice::shared().SelectPrinter(QString::fromLatin1(PrinterDevice::kPdfPrinter));
    const struct {
        const char* zip;
        const char* street;
        const char* routing;
    } rows[] = {{"01234-5678", "91 MAIN ST", "01234567891"}, {"97301", "12 Elm Street", "97301"}, {"K1A 0B1", "", ""}};
    panel->Serials = &serials;
    QTemporaryDir dir;
    TReportPrinter printer{PrinterDevice::shared()};
    printer.OutputFile = dir.filePath(QStringLiteral("imb.pdf"));
    printer.OnPrint = [&](TBaseReport& r) {
        panel->ClearElements();
        barcode(QPoint(0, 0));
        panel->SetPrinting(true);
        panel->RestartAll();
        for (int row = 0; row < 3; ++row) {
            setRecord(QString::fromLatin1(rows[row].zip), QString::fromLatin1(rows[row].street));
            panel->PrintElements(r, 1.0, 1.0 + row);
            panel->AdvanceAll();
        }
        panel->SetPrinting(false);
    };
    ASSERT_TRUE(printer.Execute());
    constexpr int kDpi = 600;
    QImageReader::setAllocationLimit(256);  // a letter page at 600 dpi is 135 MB
    QString why;
    const QImage page = rasterisePdfPage(printer.OutputFile, 1, kDpi, &why);
    if (page.isNull())
        GTEST_SKIP() << why.toStdString();
    for (int row = 0; row < 3; ++row) {
        const std::vector<FoundBar> found = findBars(page, kDpi, QRectF(0.9, 0.9 + row, 3.2, 0.35));
        const ImbReading reading = readIntelligentMail(found);
        ASSERT_EQ(found.size(), 65u) << "row " << row;
        const auto codes = decodeIntelligentMailBars(reading.bars);
        ASSERT_TRUE(codes.ok()) << "row " << row << ": " << codes.message() << " from " << reading.bars.toStdString();
        EXPECT_EQ(codes->tracking, serials.tracking(row)) << "row " << row;
        EXPECT_EQ(codes->routing, QLatin1String(rows[row].routing)) << "row " << row;
        EXPECT_NEAR(found.front().left, 1.0, 1.5 / kDpi) << "row " << row;
        const struct {
            const char* what;
            double measured;
            ImbDimension allowed;
        } sizes[] = {
            {"pitch", reading.pitch, kImbBarPitch},
            {"bar width", reading.width, kImbBarWidth},
            {"space", reading.space, kImbSpaceWidth},
            {"full bar", reading.fullHeight, kImbFullBarHeight},
            {"ascender", reading.ascenderHeight, kImbAscenderHeight},
            {"descender", reading.descenderHeight, kImbDescenderHeight},
            {"tracker", reading.trackerHeight, kImbTrackerHeight},
        };
        for (const auto& s : sizes) {
            EXPECT_TRUE(s.allowed.accepts(s.measured)) << s.what << " " << s.measured << " in row " << row;
            EXPECT_NEAR(s.measured, s.allowed.nominal, 2.0 / kDpi) << s.what << " in row " << row;
        }
    }
}

}  // namespace
