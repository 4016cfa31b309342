// Envelopes printed into PDF files and read back: where the address block lands on the
// page for every feed method, on a printer that has no envelope paper (a Letter page
// in both orientations) and on the PDF printer whose page is the envelope; and that
// the POSTNET barcode and the facing mark print as the post office reads them; and the
// serial numbers of Intelligent Mail barcodes, each envelope's read back from its page.
#include "data/address_list.h"
#include "data/record_scope.h"
#include "envelopes/envelope_definitions.h"
#include "envelopes/envelope_panel.h"
#include "layout/fim.h"
#include "layout/graphic_control.h"
#include "layout/intelligent_mail.h"
#include "layout/postnet.h"
#include "print/printer_device.h"

#include "bar_decoder.h"
#include "envelope_fixture.h"
#include "fake_printers.h"
#include "label_fixture.h"
#include "pdf_compare.h"
#include "scripted_dialog_service.h"
#include "temp_home.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::envelopes;

namespace {

using F = FeedMethod;

class EnvelopePrinting : public ::testing::Test {
protected:
    EnvelopePrinting() {
        // A printer with Letter paper only (nothing at the edges it cannot reach), and
        // no custom sizes: the envelope's paper is not to be had.
        printers.queues = {{"Plain", "ipp://plain.local/ipp/print", "Plain Laser", true}};
        printers.offers["Plain"].papers = {{"na_letter_8.5x11in", "Letter", 8.5, 11, {}}};
        printers.offers["Plain"].sources = {{"tray-1", "Tray 1"}, {"envelope", "Envelope Feeder"}};
        printers.install();
        openAddressList(list, makeAddressTable(home, "add0001",
                                               {{.last = "Jones", .first = "Pat", .city = "Albany", .state = "NY",
                                                 .zip = "12345-6789"}}));
    }
    // The address block of a definition's layout, inches from the envelope's corner.
    QPointF blockCorner(const EnvelopeDefinition& d) {
        TEnvelopePanel surface;
        EXPECT_TRUE(surface.LoadLayout(envelopeLayoutPath(d.layoutFile)).ok());
        return QPointF(surface.Elements().front()->Left() / 96.0, surface.Elements().front()->Top() / 96.0);
    }
    // Where "Pat", the first word of the block, lies on the single page of a PDF.
    std::optional<QPointF> firstWord(const QString& pdf) {
        const auto pages = pdfWords(pdf);
        if (pages.size() != 1)
            return std::nullopt;
        for (const PdfWord& w : pages.front())
            if (w.text == "Pat")
                return QPointF(w.x, w.y);
        return std::nullopt;
    }

    TempHome home;
    ScriptedDialogService dialogs;
    RealPrintersAfterTest restore;
    FakePrinters printers;
    AddressList list;
    QTemporaryDir out;
};

TEST_F(EnvelopePrinting, ALetterPrinterGetsTheEnvelopeWhereTheFeedMethodPutsIt) {
    if (!havePdfTools())
        GTEST_SKIP() << "pdftotext and pdftoppm (poppler-utils) are not installed";
    const struct {
        const char* envelope;
        int code;
    } envelopes[] = {{"#10", 20}, {"DL", 27}};
    RecordScope current;
    current.choice = RecordScope::Choice::CurrentRecord;
    // The block's font (Liberation Sans): its cell starts a little above the capitals.
    const double leading = 0.15 * 10 / 72.0;
    for (const auto& e : envelopes) {
        const EnvelopeDefinition d = addReadyDefinition(e.envelope, e.code);
        const QPointF block = blockCorner(d);
        for (const FeedCase& c : everyFeedCombination()) {
            const std::string what = std::string(e.envelope) + " " + c.feed.description().replace("\r\n", ", ").toStdString();
            storeEnvelopePreferences(c.feed, "Plain");
            printers.submitted.clear();
            const EnvelopeRunResult r = printEnvelopesQuietly(list, d, current, QString());
            ASSERT_EQ(r.end, EnvelopeRunResult::End::Printed) << what << r.message.toStdString();
            ASSERT_EQ(printers.submitted.size(), 1u) << what;
            const QSizeF page = c.feed.orientation == F::Landscape ? QSizeF(11, 8.5) : QSizeF(8.5, 11);
            const QPointF offset(spareShare(c.x, page.width() - d.width), spareShare(c.y, page.height() - d.height));
            EXPECT_NEAR(r.offset.x(), offset.x(), 1e-9) << what;
            EXPECT_NEAR(r.offset.y(), offset.y(), 1e-9) << what;

            const QString pdf = out.filePath("letter.pdf");
            QFile f(pdf);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(printers.submitted.front().pdf);
            f.close();
            const std::optional<QPointF> word = firstWord(pdf);
            ASSERT_TRUE(word) << what;
            EXPECT_NEAR(word->x(), offset.x() + block.x(), 0.01) << what;
            EXPECT_GE(word->y(), offset.y() + block.y() - 0.01) << what;
            EXPECT_LE(word->y(), offset.y() + block.y() + 0.01 + leading) << what;
        }
    }
}

TEST_F(EnvelopePrinting, OnThePdfPrinterThePageIsTheEnvelopeAndTheLayoutSitsAtItsCorner) {
    if (!havePdfTools())
        GTEST_SKIP() << "pdftotext and pdftoppm (poppler-utils) are not installed";
    RecordScope current;
    current.choice = RecordScope::Choice::CurrentRecord;
    const double leading = 0.15 * 10 / 72.0;
    for (int code : {20, 27}) {
        const EnvelopeDefinition d = addReadyDefinition(QStringLiteral("Size %1").arg(code), code);
        const QPointF block = blockCorner(d);
        for (const FeedCase& c : everyFeedCombination()) {
            const std::string what = std::to_string(code) + " " + c.feed.description().replace("\r\n", ", ").toStdString();
            storeEnvelopePreferences(c.feed, "PDF file");
            const QString pdf = out.filePath("envelope.pdf");
            const EnvelopeRunResult r = printEnvelopesQuietly(list, d, current, pdf);
            ASSERT_EQ(r.end, EnvelopeRunResult::End::Printed) << what;
            EXPECT_EQ(r.offset, QPointF(0, 0)) << what;
            // Portrait feed included: a file is not fed, so its page never stands upright
            // with the address beyond its edge.
            const std::optional<QPointF> word = firstWord(pdf);
            ASSERT_TRUE(word) << what;
            EXPECT_NEAR(word->x(), block.x(), 0.01) << what;
            EXPECT_GE(word->y(), block.y() - 0.01) << what;
            EXPECT_LE(word->y(), block.y() + 0.01 + leading) << what;
        }
    }
}

TEST_F(EnvelopePrinting, BarcodeAndFacingMarkReadBackFromThePrintedPage) {
    if (!havePdfTools())
        GTEST_SKIP() << "pdftotext and pdftoppm (poppler-utils) are not installed";
    const EnvelopeDefinition d = addReadyDefinition("Reply", 20, layout::fimTypeA);
    storeEnvelopePreferences(FeedMethod{}, "PDF file");  // landscape: the page is the envelope
    const QString pdf = out.filePath("reply.pdf");
    RecordScope current;
    current.choice = RecordScope::Choice::CurrentRecord;
    ASSERT_EQ(printEnvelopesQuietly(list, d, current, pdf).end, EnvelopeRunResult::End::Printed);

    constexpr int kDpi = 600;
    QString why;
    const QImage page = rasterisePdfPage(pdf, 1, kDpi, &why);
    ASSERT_FALSE(page.isNull()) << why.toStdString();
    EXPECT_NEAR(page.width() / double(kDpi), 9.5, 0.01);
    EXPECT_NEAR(page.height() / double(kDpi), 4.125, 0.01);

    TEnvelopePanel surface;
    ASSERT_TRUE(surface.LoadLayout(envelopeLayoutPath(d.layoutFile)).ok());
    const QRect bars = surface.Elements()[1]->BoundsRect();
    const std::vector<FoundBar> found =
        findBars(page, kDpi, QRectF(bars.left() / 96.0 - 0.05, bars.top() / 96.0 - 0.05, 3.6, 0.35));
    const auto code = decodePostNetBars(readPostNet(found).bars);
    ASSERT_TRUE(code.ok()) << code.message();
    EXPECT_EQ(QString(*code), *layout::postNetCode("12345-6789", "1 Main St.", layout::pnbc11Digit))
        << "ZIP+4 and the delivery point of 1 Main St.";

    // The mark: bars at positions 1, 3, 9, 15 and 17 of 1/32 inch, the 17th ending 2
    // inches from the right edge, all from the top edge down.
    const std::vector<FoundBar> mark = findBars(page, kDpi, QRectF(9.5 - 3, 0, 1, 0.7));
    const std::vector<int> positions = layout::fimBarPositions(layout::fimTypeA);
    ASSERT_EQ(mark.size(), positions.size());
    const double firstPosition = 9.5 - 2 - 17.0 / 32;
    for (size_t i = 0; i < mark.size(); ++i) {
        EXPECT_NEAR(mark[i].centre(), firstPosition + (positions[i] - 0.5) / 32, 0.005) << "bar " << i;
        EXPECT_NEAR(mark[i].width(), 1.0 / 32, 0.005) << "bar " << i;
        EXPECT_NEAR(mark[i].top, 0, 0.005) << "bar " << i;
        EXPECT_NEAR(mark[i].height(), 9.0 / 16, 0.005) << "bar " << i;
    }
}

TEST_F(EnvelopePrinting, AMissingOrDamagedLayoutPrintsNothingAndSaysWhy) {
    RecordScope all;
    all.choice = RecordScope::Choice::AllRecords;
    storeEnvelopePreferences(FeedMethod{}, "PDF file");
    EnvelopeDefinition d = addReadyDefinition("Gone", 20);
    const QString pdf = out.filePath("none.pdf");
    QFile::remove(envelopeLayoutPath(d.layoutFile));
    EnvelopeRunResult r = printEnvelopesQuietly(list, d, all, pdf);
    EXPECT_EQ(r.end, EnvelopeRunResult::End::Refused);
    EXPECT_EQ(r.message, "Envelope definition file has been removed from the sysdata directory");
    home.write("sysdata/" + d.layoutFile, QByteArray("TPF0\x0bTEnvelope\x05", 15) + QByteArray(40, '\xff'));
    r = printEnvelopesQuietly(list, d, all, pdf);
    EXPECT_EQ(r.end, EnvelopeRunResult::End::Refused);
    EXPECT_TRUE(r.message.startsWith("The layout of \"Gone\" cannot be read")) << r.message.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

// --- Serial numbers of Intelligent Mail barcodes ---------------------------------------------

class EnvelopeSerials : public EnvelopePrinting {
protected:
    EnvelopeSerials() {
        openAddressList(list, makeAddressTable(home, "add0002",
                                               {{.last = "Adams", .zip = "12345-6789"},
                                                {.last = "Baker", .zip = "97301"},
                                                {.last = "Cole", .zip = "K1A 0B1"}}));
        storeEnvelopePreferences(FeedMethod{}, "PDF file");  // the page is the envelope
        request.definition = addReadyDefinition("Mail", 20);
        barcodeAt = useIntelligentMail(request.definition);
        request.scope.choice = RecordScope::Choice::AllRecords;
    }
    EnvelopeRunResult print(QuietEnvelopeHost& host) { return printEnvelopesQuietly(list, request, host); }

    EnvelopeRunRequest request;
    QPointF barcodeAt;
};

// Each envelope in last-name order, read back from its page at 600 dpi: its serial in
// the tracking code, its record's ZIP in the routing code, bars within the tolerances.
TEST_F(EnvelopeSerials, EachEnvelopeTakesTheNextSerialAndItsBarcodeReadsBackFromThePage) {
    if (!havePdfTools())
        GTEST_SKIP() << "pdftotext and pdftoppm (poppler-utils) are not installed";
    storeMailerProfile("567094", "17");
    const struct {
        bool preview;
        int firstSerial;
        const char* nextAfter;
    } runs[] = {{false, 17, "20"}, {true, 20, "20"}};
    for (const auto& r : runs) {
        request.preview = r.preview;
        const QString pdf = out.filePath(r.preview ? "preview.pdf" : "print.pdf");
        QuietEnvelopeHost host(pdf);
        const EnvelopeRunResult result = print(host);
        ASSERT_EQ(result.end, EnvelopeRunResult::End::Printed) << result.message.toStdString();
        ASSERT_TRUE(result.serials);
        EXPECT_EQ(result.serials->first, r.firstSerial);
        EXPECT_EQ(result.serials->count, r.preview ? 0 : 3) << "a preview takes none";
        EXPECT_EQ(nextSerialOnDisk(), r.nextAfter);

        constexpr int kDpi = 600;
        QImageReader::setAllocationLimit(256);
        const char* const routings[] = {"12345678901", "97301", ""};
        for (int k = 0; k < 3; ++k) {
            QString why;
            const QImage page = rasterisePdfPage(pdf, k + 1, kDpi, &why);
            ASSERT_FALSE(page.isNull()) << why.toStdString();
            const std::vector<FoundBar> bars =
                findBars(page, kDpi, QRectF(barcodeAt - QPointF(0.05, 0.05), QSizeF(3.1, 0.25)));
            const ImbReading reading = readIntelligentMail(bars);
            const auto codes = decodeIntelligentMailBars(reading.bars);
            ASSERT_TRUE(codes.ok()) << "envelope " << k << ": " << codes.message() << " from "
                                    << reading.bars.toStdString();
            EXPECT_EQ(codes->tracking, QStringLiteral("00040567094%1").arg(r.firstSerial + k, 9, 10, QLatin1Char('0')))
                << "envelope " << k << (r.preview ? " of the preview: what a print would take" : "");
            EXPECT_EQ(codes->routing, QLatin1String(routings[k])) << "envelope " << k;
            EXPECT_NEAR(bars.front().left, barcodeAt.x(), 1.5 / kDpi) << "envelope " << k;
            for (const auto& [what, measured, allowed] :
                 {std::tuple{"pitch", reading.pitch, layout::kImbBarPitch},
                  std::tuple{"full bar", reading.fullHeight, layout::kImbFullBarHeight},
                  std::tuple{"ascender", reading.ascenderHeight, layout::kImbAscenderHeight},
                  std::tuple{"tracker", reading.trackerHeight, layout::kImbTrackerHeight}})
                EXPECT_TRUE(allowed.accepts(measured)) << what << " " << measured << " on envelope " << k;
        }
    }
}

TEST_F(EnvelopeSerials, ARunPastTheLargestSerialIsRefusedBeforeAnythingIsAskedOrPrinted) {
    storeMailerProfile("901234567", "999998");
    const QString pdf = out.filePath("refused.pdf");
    QuietEnvelopeHost refusedHost(pdf);
    const EnvelopeRunResult refused = print(refusedHost);
    EXPECT_EQ(refused.end, EnvelopeRunResult::End::Refused);
    EXPECT_TRUE(refused.message.contains("999,998 to 1,000,000")) << refused.message.toStdString();
    EXPECT_FALSE(refusedHost.confirmAsked) << "refused before the confirmation";
    EXPECT_FALSE(refusedHost.canvasAsked);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(nextSerialOnDisk(), "999998");
    EXPECT_EQ(list.dataset().recNo(), 1u) << "the table as it was";

    QuietEnvelopeHost previewHost(pdf);
    request.preview = true;
    EXPECT_EQ(print(previewHost).end, EnvelopeRunResult::End::Printed) << "a preview takes nothing to run out of";
    request.preview = false;

    request.scope.choice = RecordScope::Choice::CurrentRecord;
    QuietEnvelopeHost oneHost(pdf);
    const EnvelopeRunResult one = print(oneHost);
    ASSERT_EQ(one.end, EnvelopeRunResult::End::Printed) << "one envelope fits: " << one.message.toStdString();
    EXPECT_EQ(one.serials->count, 1);
    EXPECT_EQ(nextSerialOnDisk(), "999999");
}

// The serials are kept before the job starts: a run killed in the middle of printing
// leaves the next run nothing of its range to print again.
TEST_F(EnvelopeSerials, ARunKilledWhilePrintingLeavesTheNextRunNewSerials) {
    storeMailerProfile("901234567", "300");
    struct Killed final : QuietEnvelopeHost {
        using QuietEnvelopeHost::QuietEnvelopeHost;
        QString onDiskWhenStarted;
        void run() override { onDiskWhenStarted = nextSerialOnDisk(); }  // dies before it prints anything
    } killed(out.filePath("killed.pdf"));
    print(killed);
    EXPECT_EQ(killed.onDiskWhenStarted, "303") << "written before the job began";

    QuietEnvelopeHost next(out.filePath("next.pdf"));
    const EnvelopeRunResult result = print(next);
    ASSERT_TRUE(result.serials);
    EXPECT_EQ(result.serials->first, 303);
    EXPECT_EQ(nextSerialOnDisk(), "306");
}

TEST_F(EnvelopeSerials, AnIncompleteProfileRefusesTheRunAndALayoutWithoutTheBarcodeTakesNone) {
    QuietEnvelopeHost host(out.filePath("none.pdf"));
    const EnvelopeRunResult refused = print(host);
    EXPECT_EQ(refused.end, EnvelopeRunResult::End::Refused);
    EXPECT_TRUE(refused.message.contains("mailer profile is not complete")) << refused.message.toStdString();
    EXPECT_FALSE(host.confirmAsked);

    storeMailerProfile("901234567", "5");
    request.definition = addReadyDefinition("Plain", 20);
    QuietEnvelopeHost plain(out.filePath("plain.pdf"));
    const EnvelopeRunResult printed = print(plain);
    EXPECT_EQ(printed.end, EnvelopeRunResult::End::Printed);
    EXPECT_FALSE(printed.serials);
    EXPECT_EQ(nextSerialOnDisk(), "5");
}

}  // namespace
