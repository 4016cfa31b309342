// The label art and the design screen's readouts: every picture the program names is
// there and shows in silver on white, the catalogue's ART values name pictures of the
// stock's own size, and the texts the screen builds from a definition.
#include "data/dataset.h"
#include "data/supplied/supplied_tables.h"
#include "data/system_tables.h"
#include "labels/label_art.h"
#include "labels/label_definition.h"
#include "labels/label_design_texts.h"
#include "layout/design_screen_parts.h"

#include "temp_home.h"

#include <QSvgRenderer>
#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::labels;
using qorvel::layout::pointerCaption;
using qorvel::layout::selectionCaption;

namespace {

const char* const kArtNames[] = {"AV12295", "AV12297", "AV2180",  "AV4160", "AV4161", "AV4168", "AV4169",
                                 "AV4266",  "AV5097",  "AV5196",  "AV5198", "AV5305", "AV5385", "AV5386",
                                 "AV5391",  "AV5766",  "AV5776",  "AV5824", "AV5895", "AV5896", "AV8166",
                                 "AVWSD5",  "AVWSD8",  "AVWSI13", "AVWSI15"};

TEST(LabelArt, EveryPictureIsThereAndShowsOnlySilverOnWhite) {
    for (const char* name : kArtNames) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(hasLabelArt(QLatin1String(name)));
        const QSize own = QSvgRenderer(labelArtPath(QLatin1String(name))).defaultSize();
        const QImage art = labelArtImage(QLatin1String(name), own);
        ASSERT_EQ(art.size(), own);
        int silver = 0;
        for (int y = 0; y < art.height(); ++y)
            for (int x = 0; x < art.width(); ++x) {
                const QRgb p = art.pixel(x, y);
                ASSERT_TRUE(p == qRgb(255, 255, 255) || p == kArtColor) << x << "," << y;
                silver += p == kArtColor;
            }
        EXPECT_GT(silver, own.width() + own.height()) << "an outline at least";
    }
}

TEST(LabelArt, NamesAreTakenUpToTheirFirstDotInUpperCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"AV5196", ":/label-art/AV5196.svg"}, {"av5196.bmp", ":/label-art/AV5196.svg"},
        {" AvWsI13.X.Y ", ":/label-art/AVWSI13.svg"}, {"", ""}, {".BMP", ""}};
    for (const auto& [art, path] : cases) {
        EXPECT_EQ(labelArtPath(QLatin1String(art)), QLatin1String(path)) << art;
        EXPECT_EQ(hasLabelArt(QLatin1String(art)), *path != 0) << art;
    }
    // A name without a picture shows nothing rather than failing.
    EXPECT_FALSE(hasLabelArt(QStringLiteral("AV9999")));
    EXPECT_TRUE(labelArtImage(QStringLiteral("AV9999"), QSize(100, 100)).isNull());
    EXPECT_TRUE(labelArtImage(QString(), QSize(100, 100)).isNull());
}

TEST(LabelArt, TheAreaIsTakenFromTheTopLeftAndPaddedWithWhite) {
    const QSize own = QSvgRenderer(labelArtPath(QStringLiteral("AV5824"))).defaultSize();  // a disc
    const QImage whole = labelArtImage(QStringLiteral("AV5824"), own);
    const QImage part = labelArtImage(QStringLiteral("AV5824"), QSize(100, 60));
    ASSERT_EQ(part.size(), QSize(100, 60));
    EXPECT_EQ(part, whole.copy(0, 0, 100, 60));
    const QImage wider = labelArtImage(QStringLiteral("AV5824"), own + QSize(40, 30));
    EXPECT_EQ(wider.copy(QRect(QPoint(0, 0), own)), whole);
    for (int y = 0; y < wider.height(); ++y)
        ASSERT_EQ(wider.pixel(wider.width() - 1, y), qRgb(255, 255, 255));
}

TEST(LabelArt, CatalogueRowsWithArtNamePicturesOfTheirOwnSize) {
    TempHome home;
    ASSERT_TRUE(installSuppliedTables(home.file("sysdata")));
    Dataset templates;
    ASSERT_TRUE(OpenLabelTemplateTable(templates));
    int withArt = 0;
    for (bool more = templates.first(); more && !templates.eof(); more = templates.next()) {
        const QString art = templates.text(QStringLiteral("ART")).trimmed();
        if (art.isEmpty())
            continue;
        ++withArt;
        const QString descript = templates.text(QStringLiteral("DESCRIPT")).trimmed();
        SCOPED_TRACE(descript.toStdString());
        ASSERT_TRUE(hasLabelArt(art)) << art.toStdString();
        // The picture is of this stock: the part number and the label's size agree.
        EXPECT_TRUE(descript.section(QLatin1Char(' '), 1, 1) == art.mid(2));
        const QSize own = QSvgRenderer(labelArtPath(art)).defaultSize();
        EXPECT_EQ(own.width(), qRound(templates.text(QStringLiteral("LBLWIDTH")).toDouble() * 96));
        EXPECT_EQ(own.height(), qRound(templates.text(QStringLiteral("LBLHEIGHT")).toDouble() * 96));
    }
    EXPECT_EQ(withArt, 8);
}

TEST(DesignTexts, PositionsReadInInchesOfTheLabelAtEveryZoom) {
    struct Case {
        int pixels;
        float zoom;
        const char* shown;
    };
    const Case cases[] = {{0, 1.0f, "0.00"},   {96, 1.0f, "1.00"},  {120, 1.0f, "1.25"},
                          {144, 1.5000001f, "1.00"}, {48, 0.49999991f, "1.00"}, {-12, 1.0f, "-0.13"}};
    for (const Case& c : cases)
        EXPECT_EQ(pointerCaption(QStringLiteral("Left: "), c.pixels, c.zoom), QStringLiteral("Left: ") + QLatin1String(c.shown))
            << c.pixels << " at " << c.zoom;
    EXPECT_EQ(selectionCaption(QSize(240, 72), 1.0f), QStringLiteral("Width: 2.50  Height: 0.75"));
    EXPECT_EQ(selectionCaption(QSize(360, 108), 1.5f), QStringLiteral("Width: 2.50  Height: 0.75"));
}

TEST(DesignTexts, DescriptionLayoutCaptionAndTheBarcodeRule) {
    EXPECT_EQ(cutDescription(QString(60, QLatin1Char('x'))).size(), LabelDefinition::kDescriptionLength);
    EXPECT_EQ(cutDescription(QStringLiteral("Parcels")), QStringLiteral("Parcels"));
    LabelDefinition d = LabelDefinition::newDefinition();
    EXPECT_EQ(templateCaption(d), QStringLiteral("Avery 5160  Address"));
    d.makeUserDefined();
    EXPECT_EQ(templateCaption(d), QStringLiteral("User Defined Label Layout"));
    EXPECT_TRUE(postNetFits(2.85f));
    EXPECT_TRUE(postNetFits(4.0));
    EXPECT_FALSE(postNetFits(2.849));
    EXPECT_FALSE(postNetFits(2.5));
}

}  // namespace
