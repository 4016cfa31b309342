// Shapes, lines, pictures, the barcode elements and the label surface's tools: what
// each tool creates and sets up, the pixel rules of the design view, what goes onto
// the report canvas, and the element menus and their commands.
#include "layout/element_classes.h"
#include "layout/fim_element.h"
#include "layout/image_element.h"
#include "layout/imb_element.h"
#include "layout/label_panel.h"
#include "layout/line_element.h"
#include "layout/load_image_dialog.h"
#include "layout/counter_label.h"
#include "layout/data_elements.h"
#include "layout/multi_line_label.h"
#include "layout/plain_label.h"
#include "layout/postnet_element.h"
#include "layout/shape_element.h"
#include "layout/symbol_label.h"

#include "list_record_source.h"
#include "recording_canvas.h"
#include "sample_layout.h"
#include "sample_pictures.h"
#include "scripted_dialog_service.h"
#include "temp_home.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::layout;
using namespace qorvel::print;

namespace {

struct Label : testing::Test {
    TempHome home;
    ScriptedDialogService dialogs;
    ListRecordSource records = ListRecordSource::addressFields();
    QWidget form;
    TGLabelPanel* panel = new TGLabelPanel(&form);

    void SetUp() override {
        panel->resize(400, 200);
        panel->Records = &records;
        fillSampleRecord(records);
        panel->Font = ElementFont(QStringLiteral("Arial"), 12);
    }
    template <typename T>
    T* place(QRect r) {
        auto* e = new T;
        e->Loaded();
        panel->AddElement(e, r);
        return e;
    }
    // A click with the active tool at p.
    void click(QPoint p) {
        panel->SurfaceMouseDown(p, Qt::LeftButton, Qt::NoModifier);
        panel->SurfaceMouseUp(p, Qt::LeftButton, Qt::NoModifier);
    }
    // The element painted as the design view paints it (so paint-time rules run).
    static QImage painted(TGGraphicControl& e) {
        QImage img(std::max(1, e.width()), std::max(1, e.height()), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::white);
        QPainter p(&img);
        e.PaintScreen(p);
        return img;
    }
    // The drawing calls of an element printed at the origin (x, y).
    static RecordingCanvas printed(TGGraphicControl& e, double x = 0, double y = 0) {
        RecordingCanvas canvas;
        canvas.OnPrint = [&](TBaseReport& r) { e.PrintTo(r, x, y); };
        (void)canvas.Execute();
        return canvas;
    }
    static QStringList menuTexts(QMenu* m) {
        QStringList out;
        for (QAction* a : m->actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    }
    // The items a kind appends after the twelve every element has.
    static QStringList ownItems(TGGraphicControl& e) { return menuTexts(e.ContextMenu()).mid(12); }
    static QStringList subItems(TGGraphicControl& e, const QString& sub) {
        QAction* a = e.MenuAction(sub);
        return a && a->menu() ? menuTexts(a->menu()) : QStringList();
    }
};

// --- The label surface ---------------------------------------------------------------------

TEST_F(Label, ConstructingItRegistersTheElevenLabelClassesAndTheMailersBarcode) {
    ForgetElementClasses();
    TGLabelPanel fresh;
    EXPECT_EQ(RegisteredElementClasses().join(QLatin1Char(' ')),
              "TGCounterLabel TGDMultiLineAddressLabel TGDMultiLineLabel TGIMBarCode TGImage TGLabelShapes "
              "TGLineShape TGMultiLineLabel TGPDLabel TGPLabel TGPostNetBarCode TGSymbolLabel");
    RegisterEveryElementClass();
}

TEST_F(Label, AToolSwitchesPointingAndTheCursor) {
    panel->SetPanelState(psRectangle);
    EXPECT_FALSE(panel->Pointing());
    EXPECT_EQ(panel->cursor().shape(), Qt::DragMoveCursor);
    panel->SetPanelState(psPointing);
    EXPECT_TRUE(panel->Pointing());
    EXPECT_EQ(panel->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(Label, EachToolCreatesItsElementSetUpAsTheToolSays) {
    const struct {
        TLPanelState tool;
        const char* cls;
        const char* dialog;  // the window or box opened at once, if any
        std::function<bool(TGGraphicControl*)> setUp;
    } cases[] = {
        {psLabel, "TGPLabel", "Text",
         [](TGGraphicControl* e) { return qobject_cast<TGPLabel*>(e)->Caption() == "<text>" &&
                                          qobject_cast<TGPLabel*>(e)->Font().size() == 12; }},
        {psCounterLabel, "TGCounterLabel", nullptr,
         [](TGGraphicControl* e) { return qobject_cast<TGCounterLabel*>(e)->Startingnumber() == 1000; }},
        {psSymbolLabel, "TGSymbolLabel", "Symbol Selector", [](TGGraphicControl*) { return true; }},
        {psDataLabel, "TGPDLabel", "Select Field",
         [](TGGraphicControl* e) { return qobject_cast<TGPDLabel*>(e)->DataFieldName() == "<field>"; }},
        {psMultiLineLabel, "TGMultiLineLabel", "Multi-line Text Editor", [](TGGraphicControl*) { return true; }},
        {psMultiLineDataLabel, "TGDMultiLineLabel", nullptr,
         [](TGGraphicControl* e) {
             auto* m = qobject_cast<TGDMultiLineLabel*>(e);
             return m->DataFieldName() == "Memo" && m->DataFieldDescript() == "MEMO";
         }},
        {psAddressLabel, "TGDMultiLineAddressLabel", nullptr,
         [](TGGraphicControl* e) { return qobject_cast<TGDMultiLineAddressLabel*>(e)->Lines().contains("Acme Mills"); }},
        {psRectangle, "TGLabelShapes", nullptr,
         [](TGGraphicControl* e) { return qobject_cast<TGLabelShapes*>(e)->Shape() == stRectangle; }},
        {psEllipse, "TGLabelShapes", nullptr,
         [](TGGraphicControl* e) { return qobject_cast<TGLabelShapes*>(e)->Shape() == stEllipse; }},
        {psRoundRectangle, "TGLabelShapes", nullptr,
         [](TGGraphicControl* e) {
             // Rounded when its menu was built, so it has the rounding items.
             return qobject_cast<TGLabelShapes*>(e)->Shape() == stRoundRect && e->MenuAction("Degree of Rounding");
         }},
        {psLine, "TGLineShape", nullptr,
         [](TGGraphicControl* e) { return qobject_cast<TGLineShape*>(e)->LineStyle() == stVertical; }},
        {psImage, "TGImage", nullptr, [](TGGraphicControl* e) { return qobject_cast<TGImage*>(e)->Picture().isNull(); }},
        {psPostNetBarCode, "TGPostNetBarCode", nullptr,
         [](TGGraphicControl* e) {
             auto* b = qobject_cast<TGPostNetBarCode*>(e);
             return b->ZipCodeField() == "ZIP" && b->AddressField() == "STREET" && b->ZipText() == "97301" &&
                    b->AddressText() == "12 Elm Street";
         }},
        {psIMBarCode, "TGIMBarCode", nullptr,
         [](TGGraphicControl* e) {
             auto* b = qobject_cast<TGIMBarCode*>(e);
             return b->ZipCodeField() == "ZIP" && b->AddressField() == "STREET" && b->ZipText() == "97301" &&
                    b->RoutingType() == imr11Digit && !b->ShowText();
         }},
    };
    for (const auto& c : cases) {
        dialogs.shown.clear();
        panel->ClearElements();
        panel->SetPanelState(c.tool);
        QSignalSpy dropped(panel, &TGBasePanel::DroppedObjectEvent);
        panel->SurfaceMouseDown({40, 30}, Qt::LeftButton, Qt::NoModifier);
        panel->SurfaceMouseMove({140, 60}, Qt::LeftButton, Qt::NoModifier);
        panel->SurfaceMouseUp({140, 60}, Qt::LeftButton, Qt::NoModifier);
        ASSERT_EQ(panel->Elements().size(), 1) << c.cls;
        TGGraphicControl* e = panel->Elements().first();
        EXPECT_EQ(ElementClassName(*e->metaObject()), c.cls);
        EXPECT_EQ(e->pos(), QPoint(40, 30)) << c.cls;
        EXPECT_TRUE(e->ContextMenu()) << c.cls;
        EXPECT_TRUE(c.setUp(e)) << c.cls;
        EXPECT_EQ(dropped.count(), 1) << c.cls;
        const bool asked = std::any_of(dialogs.shown.begin(), dialogs.shown.end(),
                                       [&](const auto& s) { return c.dialog && s.title == c.dialog; });
        EXPECT_EQ(asked, c.dialog != nullptr) << c.cls;
    }
}

TEST_F(Label, AClickMakesAFiftyByFifteenElementAtThePoint) {
    panel->SetPanelState(psRectangle);
    click({60, 70});
    EXPECT_EQ(panel->Elements().first()->geometry(), QRect(60, 70, 50, 15));
    panel->ClearElements();
    panel->SetPanelState(psLine);
    click({10, 20});
    auto* line = qobject_cast<TGLineShape*>(panel->Elements().first());
    EXPECT_EQ(line->geometry(), QRect(10, 20, 50, 15));
    EXPECT_EQ(line->ScreenLine(), QLineF(0, 0, 0, 15)) << "a vertical line at its left edge";
    const QImage img = painted(*line);
    EXPECT_EQ(img.pixelColor(0, 7), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(1, 7), QColor(Qt::white));
}

TEST_F(Label, TheDesignScreenCanPlaceAnAddressBlockAtAGivenRectangle) {
    TGGraphicControl* e = panel->CreateElementOf(psAddressLabel, panel->rect().adjusted(5, 5, -5, -5));
    ASSERT_TRUE(qobject_cast<TGDMultiLineAddressLabel*>(e));
    EXPECT_EQ(e->pos(), QPoint(5, 5));
}

// --- Shapes ------------------------------------------------------------------------------

TEST_F(Label, ShapePensScaleWithTheZoomAndNeverVanish) {
    const struct {
        int width;
        float zoom;
        int pixels;
    } cases[] = {
        {3, 0.25f, 1},  // round(0.75)
        {1, 0.25f, 1},  // rounds to 0, raised to 1
        {2, 0.25f, 1},  // round(0.5) = 0 (half to even), raised to 1
        {3, 1.5f, 4},   // round(4.5) = 4
        {5, 1.5f, 8},   // round(7.5) = 8
        {4, 1.0f, 4},
    };
    for (const auto& c : cases) {
        TGLabelShapes shape;
        ElementPen pen;
        pen.setWidth(c.width);
        shape.SetPen(pen);
        shape.SetScale(c.zoom);
        EXPECT_EQ(shape.ScreenPenWidth(), c.pixels) << c.width << " at " << c.zoom;
    }
}

TEST_F(Label, ARoundedRectanglesCornersComeFromItsLargerSide) {
    auto* shape = place<TGLabelShapes>(QRect(0, 0, 100, 40));
    shape->SetShape(stRoundRect);
    EXPECT_EQ(shape->CornerDiameter(), 25);
    shape->SetRoundPerc(30);
    EXPECT_EQ(shape->CornerDiameter(), 30);
}

TEST_F(Label, AShapeOutlineStaysInsideItsElement) {
    auto* shape = place<TGLabelShapes>(QRect(0, 0, 40, 30));
    ElementPen pen;
    pen.setWidth(3);
    shape->SetPen(pen);
    ElementBrush brush;
    brush.setColor(ElementColor::rgb(0, 255, 0));
    shape->SetBrush(brush);
    const QImage img = painted(*shape);
    for (QPoint p : {QPoint(0, 0), QPoint(2, 15), QPoint(39, 29), QPoint(37, 15), QPoint(20, 27)})
        EXPECT_EQ(img.pixelColor(p), QColor(Qt::black)) << p.x() << "," << p.y();
    EXPECT_EQ(img.pixelColor(3, 15), QColor(0, 255, 0)) << "filled inside the three-pixel outline";
}

TEST_F(Label, ShapesPrintInInchesWithTheirPenInHundredths) {
    auto* shape = place<TGLabelShapes>(QRect(96, 48, 192, 96));
    shape->SetShape(stRoundRect);
    ElementPen pen;
    pen.setWidth(3);
    pen.setStyle(psDash);
    shape->SetPen(pen);
    shape->SetTransparent(true);
    const auto ops = printed(*shape, 0.5, 0.25).all<ShapeOp>();
    ASSERT_EQ(ops.size(), 1u);
    const ShapeOp& s = ops[0];
    EXPECT_EQ(s.kind, ShapeKind::RoundRect);
    EXPECT_DOUBLE_EQ(s.x1, 1.5);
    EXPECT_DOUBLE_EQ(s.y1, 0.75);
    EXPECT_DOUBLE_EQ(s.x2, 3.5);
    EXPECT_DOUBLE_EQ(s.y2, 1.75);
    EXPECT_DOUBLE_EQ(s.cornerWidth, 0.5) << "25 % of the larger side, 2 inches";
    EXPECT_EQ(s.pen.width, qorvel::units::PenWidth::hundredthsOfInch(3)) << "trunc(3 / 96 * 100) hundredths";
    EXPECT_EQ(s.pen.style, PenStyle::Dash);
    EXPECT_EQ(s.brush.style, BrushStyle::Clear);
}

TEST_F(Label, ShapeMenusAndTheirCommands) {
    auto* plain = place<TGLabelShapes>(QRect(0, 0, 50, 50));
    EXPECT_EQ(ownItems(*plain).join(QLatin1Char('|')), "-|Background Color|Line Color|Line Thickness|-|Transparent");
    EXPECT_EQ(subItems(*plain, "Line Thickness").size(), 10);
    EXPECT_EQ(subItems(*plain, "Line Thickness").first(), "1 Point");
    auto* round = new TGLabelShapes;
    round->SetShape(stRoundSquare);
    round->Loaded();
    panel->AddElement(round, QRect(60, 0, 50, 50));
    EXPECT_EQ(ownItems(*round).mid(6).join(QLatin1Char('|')), "-|Degree of Rounding");
    EXPECT_EQ(subItems(*round, "Degree of Rounding").join(QLatin1Char('|')), "20 %|30 %|40 %|50 %|60 %|70 %|80 %");

    QSignalSpy changed(panel, &TGBasePanel::LabelChangedEvent);
    round->MenuAction("60 %")->trigger();
    EXPECT_EQ(round->RoundPerc(), 60);
    round->MenuAction("7 Point")->trigger();
    EXPECT_EQ(round->Pen().width(), 7);
    round->UpdateMenu();
    EXPECT_TRUE(round->MenuAction("7 Point")->isChecked());
    EXPECT_FALSE(round->MenuAction("1 Point")->isChecked());
    round->SetTransparent(true);
    dialogs.colors.push_back(QColor(255, 0, 0));
    round->MenuAction("Background Color")->trigger();
    EXPECT_EQ(round->Brush().color(), ElementColor::rgb(255, 0, 0));
    EXPECT_FALSE(round->Transparent()) << "a background colour makes the shape opaque";
    EXPECT_EQ(round->Brush().style(), bsSolid);
    EXPECT_EQ(changed.count(), 3);
}

// --- Lines -------------------------------------------------------------------------------

TEST_F(Label, LinesPrintAlongTheirStyle) {
    const struct {
        TLineStyle style;
        QLineF expected;  // inches, element at (96, 96) 192 by 48, pen 2
    } cases[] = {
        {stHorizontal, QLineF(1, 97.0 / 96, 3, 97.0 / 96)},
        {stVertical, QLineF(1, 97.0 / 96, 1, 145.0 / 96)},
        {stAngleSlopingUp, QLineF(1, 145.0 / 96, 3, 97.0 / 96)},
        {stAngleSlopingDown, QLineF(1, 97.0 / 96, 3, 145.0 / 96)},
    };
    for (const auto& c : cases) {
        TGLineShape line;
        line.SetBounds(96, 96, 192, 48);
        line.SetLineStyle(c.style);
        ElementPen pen;
        pen.setWidth(2);
        line.SetPen(pen);
        const auto ops = printed(line).all<LineOp>();
        ASSERT_EQ(ops.size(), 1u);
        EXPECT_NEAR(ops[0].x1, c.expected.x1(), 1e-9);
        EXPECT_NEAR(ops[0].y1, c.expected.y1(), 1e-9);
        EXPECT_NEAR(ops[0].x2, c.expected.x2(), 1e-9);
        EXPECT_NEAR(ops[0].y2, c.expected.y2(), 1e-9);
        EXPECT_EQ(ops[0].pen.width, qorvel::units::PenWidth::hundredthsOfInch(2)) << "an n Point line is n hundredths of an inch";
    }
}

TEST_F(Label, LineMenusStretchAndRestyle) {
    auto* line = place<TGLineShape>(QRect(30, 40, 50, 15));
    EXPECT_EQ(ownItems(*line).join(QLatin1Char('|')), "-|Style|Color|Line Thickness|-|Streth To Edges");
    line->MenuAction("Streth To Edges")->trigger();
    EXPECT_EQ(line->geometry(), QRect(0, 40, 400, 15)) << "horizontal: across the surface";
    line->MenuAction("Vertical")->trigger();
    line->MenuAction("Streth To Edges")->trigger();
    EXPECT_EQ(line->geometry(), QRect(0, 0, 400, 200)) << "vertical: down the surface";
    line->MenuAction("Angled Sloping Up")->trigger();
    line->SetBounds(5, 5, 20, 20);
    line->MenuAction("Streth To Edges")->trigger();
    EXPECT_EQ(line->geometry(), QRect(5, 5, 20, 20)) << "a sloping line stays";
    line->UpdateMenu();
    EXPECT_TRUE(line->MenuAction("Angled Sloping Up")->isChecked());
}

// --- Pictures ------------------------------------------------------------------------------

TEST_F(Label, AutoSizeAndStretchExcludeEachOtherAndAutoSizeSnapsAtZoomOne) {
    auto* image = place<TGImage>(QRect(10, 10, 105, 105));
    EXPECT_TRUE(image->Stretch());
    image->SetPicture(*ElementPicture::fromFileBytes(sampleBmp()));
    image->SetAutoSize(true);
    EXPECT_FALSE(image->Stretch());
    EXPECT_EQ(image->size(), QSize(105, 105)) << "until the next paint";
    painted(*image);
    EXPECT_EQ(image->geometry(), QRect(10, 10, 48, 32));
    image->SetStretch(true);
    EXPECT_FALSE(image->AutoSize());
}

TEST_F(Label, PicturesPrintByKind) {
    const struct {
        const char* kind;
        QByteArray file;
        size_t images;
    } cases[] = {{"bitmap", sampleBmp(), 1}, {"metafile", sampleWmf(), 1}, {"icon", sampleIco(), 0}};
    for (const auto& c : cases) {
        TGImage image;
        image.SetBounds(96, 0, 96, 48);
        image.SetPicture(*ElementPicture::fromFileBytes(c.file));
        const auto ops = printed(image).all<ImageOp>();
        ASSERT_EQ(ops.size(), c.images) << c.kind;
        if (c.images) {
            EXPECT_DOUBLE_EQ(ops[0].x1, 1.0) << c.kind;
            EXPECT_DOUBLE_EQ(ops[0].x2, 2.0) << c.kind << ": the whole box, whatever Stretch says";
            EXPECT_DOUBLE_EQ(ops[0].y2, 0.5) << c.kind;
        }
    }
}

TEST_F(Label, LoadImageFromDiskTakesTheFileAndTheOptions) {
    home.write(QStringLiteral("art/logo.bmp"), sampleBmp());
    home.write(QStringLiteral("art/broken.wmf"), QByteArray("\x01\x00\x09\x00 not really", 16));
    home.write(QStringLiteral("art/notes.txt"), "text");
    const QString before = QDir::currentPath();
    auto* image = place<TGImage>(QRect(10, 10, 105, 105));
    EXPECT_EQ(ownItems(*image).join(QLatin1Char('|')), "-|Load Image From Disk|-|Stretch to Fit|AutoSize");

    dialogs.windows.push_back([&](QDialog& w) {
        auto& d = dynamic_cast<TLoadImageDialog&>(w);
        d.setDirectory(home.file(QStringLiteral("art")));
        EXPECT_FALSE(d.chooseFile(QStringLiteral("notes.txt"))) << "only bitmaps and metafiles are listed";
        EXPECT_TRUE(d.chooseFile(QStringLiteral("broken.wmf")));
        EXPECT_EQ(d.previewText(), "Error loading file!");
        EXPECT_TRUE(d.chooseFile(QStringLiteral("LOGO.BMP")));
        EXPECT_EQ(d.previewText(), "");
        EXPECT_FALSE(d.previewPicture().isNull());
        d.findChild<QCheckBox*>(QStringLiteral("AutoSize"))->setChecked(true);
        EXPECT_FALSE(d.stretch()) << "AutoSize clears Stretch";
        return true;
    });
    image->MenuAction("Load Image From Disk")->trigger();
    EXPECT_EQ(image->Picture().kind(), ElementPicture::Kind::Bitmap);
    EXPECT_TRUE(image->AutoSize());
    EXPECT_EQ(image->size(), QSize(48, 32));
    EXPECT_EQ(QDir::currentPath(), before) << "the working folder is given back";

    dialogs.windows.push_back([&](QDialog& w) {
        auto& d = dynamic_cast<TLoadImageDialog&>(w);
        d.setDirectory(home.file(QStringLiteral("art")));
        return d.chooseFile(QStringLiteral("broken.wmf"));
    });
    image->LoadImageCommand();
    EXPECT_EQ(dialogs.lastText(), "Error loading file!");
    EXPECT_TRUE(image->Picture().isNull());
    EXPECT_EQ(image->size(), QSize(48, 32)) << "the element keeps its size";
}

// --- Barcodes ------------------------------------------------------------------------------

TEST_F(Label, ThePostNetElementShowsItsPictureAndReadsItsFields) {
    auto* bar = place<TGPostNetBarCode>(QRect(10, 10, 100, 40));
    EXPECT_TRUE(ownItems(*bar).isEmpty());
    painted(*bar);
    EXPECT_EQ(bar->size(), QSize(270, 16));
    bar->SetScale(1.5f);
    painted(*bar);
    EXPECT_EQ(bar->size(), QSize(405, 24));
    bar->SetZipCodeField(QStringLiteral("ZIP"));
    bar->SetAddressField(QStringLiteral("NOSUCHFIELD"));
    bar->RefreshData();
    EXPECT_EQ(bar->ZipText(), "97301");
    EXPECT_EQ(bar->AddressText(), "") << "a missing field reads as empty";
}

TEST_F(Label, FimBarsOnScreenAndPaper) {
    TGFIMBarCode fim;
    EXPECT_EQ(fim.size(), QSize(60, 54)) << "until its first paint";
    fim.SetFIMType(fimTypeC);
    painted(fim);
    EXPECT_EQ(fim.size(), QSize(60, 60));
    const QImage img = painted(fim);
    QString columns;
    for (int k = 0; k < 17; ++k)
        columns += img.pixelColor(k * 3 + 1, 10) == QColor(Qt::black) ? QLatin1Char('1') : QLatin1Char('0');
    EXPECT_EQ(columns, "10100010001000101");
    EXPECT_EQ(img.pixelColor(1, 53), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(1, 54), QColor(Qt::white)) << "bars are 54 pixels high";

    fim.SetBounds(96, 48, 60, 60);
    const auto bars = printed(fim).all<ShapeOp>();
    ASSERT_EQ(bars.size(), 6u);
    EXPECT_DOUBLE_EQ(bars[1].x1, 1.0 + 2.0 / 32) << "position 3";
    EXPECT_DOUBLE_EQ(bars[1].y2, 0.5 + 0.5625);
    EXPECT_EQ(bars[1].brush.style, BrushStyle::Solid);

    fim.Loaded();
    fim.MenuAction("Set FIM to Type B")->trigger();
    EXPECT_EQ(fim.FIMType(), fimTypeB);
    fim.UpdateMenu();
    EXPECT_TRUE(fim.MenuAction("Set FIM to Type B")->isChecked());
    EXPECT_FALSE(fim.MenuAction("Set FIM to Type C")->isChecked());
}

}  // namespace
