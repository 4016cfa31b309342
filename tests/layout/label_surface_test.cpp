// A label holding every element kind the label tools create, with a bitmap, an icon
// and a metafile: shown at 100 % and 150 %, printed to the preview and to a PDF that
// agree, saved and looked into with qorvel-layout.
#include "layout/element_classes.h"
#include "layout/image_element.h"
#include "layout/label_panel.h"
#include "layout/load_image_dialog.h"
#include "print/file_preview.h"
#include "print/printer_device.h"
#include "print/report_filer.h"
#include "print/report_printer.h"

#include "fake_printers.h"
#include "list_record_source.h"
#include "pdf_compare.h"
#include "sample_layout.h"
#include "sample_pictures.h"
#include "scripted_dialog_service.h"
#include "shots.h"
#include "temp_home.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qorvel::layout;
using namespace qorvel::print;

namespace {

constexpr double kOrigin = 0.5;  // inches from the sheet's corner

struct LabelSurface : testing::Test {
    TempHome home;
    ScriptedDialogService dialogs;
    ListRecordSource records = ListRecordSource::addressFields();
    QWidget window;
    TGLabelPanel* panel = new TGLabelPanel(&window);

    void SetUp() override {
        RegisterEveryElementClass();
        window.setObjectName(QStringLiteral("TGLabelPanel"));
        fillSampleRecord(records);
        panel->Records = &records;
        panel->move(16, 16);
        fillLabelSurface(*panel);
    }
    void printInto(TBaseReport& r) {
        r.OnPrint = [this](TBaseReport& report) {
            panel->SetPrinting(true);
            panel->DataChanged();
            panel->PrintElements(report, kOrigin, kOrigin);
            panel->SetPrinting(false);
        };
        ASSERT_TRUE(r.Execute());
    }
    QString tool() const { return QStringLiteral(QORVEL_LAYOUT_TOOL); }
};

TEST_F(LabelSurface, HoldsEveryLabelKindAndShowsItAtTwoZooms) {
    QSet<QString> kinds;
    for (TGGraphicControl* e : panel->Elements())
        kinds << ElementClassName(*e->metaObject());
    for (const QMetaObject* mo : LabelSurfaceClasses())
        EXPECT_TRUE(kinds.contains(ElementClassName(*mo))) << ElementClassName(*mo).toStdString();

    window.resize(panel->width() + 32, panel->height() + 32);
    window.show();
    QCoreApplication::processEvents();
    const QImage at100 = window.grab().toImage();
    saveShot(panel, QStringLiteral("100"));
    // Every picture kind is drawn: none of the picture boxes is plain paper.
    for (TGGraphicControl* e : panel->Elements()) {
        if (!qobject_cast<TGImage*>(e))
            continue;
        const QRect box = e->geometry().translated(panel->pos()).adjusted(4, 4, -4, -4);
        int coloured = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                coloured += at100.pixelColor(x, y) != QColor(Qt::white);
        EXPECT_GT(coloured, box.width() * box.height() / 10) << e->Name().toStdString();
    }

    const QRect wmfBefore = panel->Elements().last()->geometry();
    panel->SetZoom(1.5f);
    window.resize(panel->width() + 32, panel->height() + 32);
    QCoreApplication::processEvents();
    saveShot(panel, QStringLiteral("150"));
    EXPECT_EQ(panel->size(), QSize(720, 432));
    EXPECT_EQ(panel->Elements().first()->geometry(), QRect(6, 6, 708, 420));
    EXPECT_NE(panel->Elements().last()->geometry(), wmfBefore);
}

TEST_F(LabelSurface, PreviewAndPdfAgree) {
    RealPrintersAfterTest restore;
    FakePrinters none;
    none.install();
    PrinterDevice::shared().SelectPrinter(QString::fromLatin1(PrinterDevice::kPdfPrinter));
    QByteArray stream;
    TReportFiler recorder(stream, PrinterDevice::shared());
    printInto(recorder);
    TFilePreview preview;
    ASSERT_TRUE(preview.open(stream));
    constexpr int kDpi = 100;
    const QImage previewPage = preview.renderPage(0, 100, kDpi);

    QTemporaryDir dir;
    TReportPrinter printer{PrinterDevice::shared()};
    printer.OutputFile = dir.filePath(QStringLiteral("label.pdf"));
    printInto(printer);
    QString why;
    const QImage pdfPage = rasterisePdfPage(printer.OutputFile, 1, kDpi, &why);
    if (pdfPage.isNull())
        GTEST_SKIP() << why.toStdString();
    ASSERT_EQ(previewPage.size(), pdfPage.size());
    EXPECT_LE(differingShare(previewPage, pdfPage, 0.35), 0.005);
    // The metafile and the bitmap are on both pages; the icon on neither.
    const QRect label(int(kOrigin * kDpi), int(kOrigin * kDpi), 500, 300);
    EXPECT_GT(differingShare(previewPage.copy(label), QImage(label.size(), previewPage.format()), 0.35), 0.05);
    if (HasFailure()) {
        dir.setAutoRemove(false);
        previewPage.save(dir.filePath(QStringLiteral("preview.png")));
        pdfPage.save(dir.filePath(QStringLiteral("pdf.png")));
        ADD_FAILURE() << "pages kept in " << dir.path().toStdString();
    }
}

TEST_F(LabelSurface, TheLoadImageWindowListsAndPreviewsPictures) {
    for (const auto& [name, bytes] : {std::pair{"logo.bmp", sampleBmp()}, std::pair{"seal.wmf", sampleWmf()},
                                      std::pair{"stamp.WMF", sampleWmf()}})
        home.write(QStringLiteral("art/") + QLatin1String(name), bytes);
    home.write(QStringLiteral("art/icons/app.ico"), sampleIco());
    TLoadImageDialog dialog(true, false);
    dialog.setDirectory(home.file(QStringLiteral("art")));
    ASSERT_TRUE(dialog.chooseFile(QStringLiteral("seal.wmf")));
    dialog.show();
    QCoreApplication::processEvents();
    saveShot(&dialog);
    EXPECT_EQ(dialog.previewPicture().kind(), ElementPicture::Kind::Metafile);
    EXPECT_FALSE(dialog.chooseFile(QStringLiteral("app.ico"))) << "icons lie in a folder of their own here";
}

TEST_F(LabelSurface, QorvelLayoutDumpsAndChecksTheSavedLabel) {
    const QString path = home.file(QStringLiteral("sysdata/BIN00001.L"));
    ASSERT_TRUE(panel->SaveLayout(path).ok());
    QProcess p;
    p.start(tool(), {QStringLiteral("dump"), path});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    for (const char* line : {"TGImage Special", "  Picture.Data = ", " bytes (binary)", "  Font.Color = clBlack (identifier)",
                             "  Brush.Color = 16763040 (32-bit integer)", "  Shape = stEllipse (identifier)",
                             "  Items.Strings = (\"Order by\", \"June 30\") (list)", "  Font.Style = [fsBold] (set)"})
        EXPECT_TRUE(out.contains(QLatin1String(line))) << line << "\n" << out.toStdString();

    p.start(tool(), {QStringLiteral("check"), path});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardOutput()).contains(QStringLiteral("16 elements in 1 list")));

    const struct {
        const char* what;
        std::function<QByteArray(QByteArray)> spoil;
        int exitCode;
        const char* message;
    } cases[] = {
        {"cut short", [](QByteArray b) { return b.left(b.size() / 2); }, 1, "Invalid stream format"},
        {"unknown class", [](QByteArray b) { return b.replace("TGLineShape", "TGLineShapX"); }, 1,
         "Class TGLineShapX not found"},
        {"a damaged picture", [](QByteArray b) { return b.replace(b.indexOf("BM"), 2, "XY"); }, 2,
         "could not be read"},
    };
    const QByteArray good = home.read(QStringLiteral("sysdata/BIN00001.L"));
    for (const auto& c : cases) {
        home.write(QStringLiteral("sysdata/BIN00002.L"), c.spoil(good));
        p.start(tool(), {QStringLiteral("check"), home.file(QStringLiteral("sysdata/BIN00002.L"))});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), c.exitCode) << c.what;
        EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardError()).contains(QLatin1String(c.message))) << c.what;
    }
}

}  // namespace
