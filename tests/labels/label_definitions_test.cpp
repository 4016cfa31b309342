// Label definitions in LABEL.DBF and their layout files: names for new layout files,
// New with its default layout, Clone and Delete with their files, the geometry
// editor's rules, and the template catalogue the picker and the command line query.
#include "data/dataset.h"
#include "data/supplied/supplied_tables.h"
#include "data/system_tables.h"
#include "labels/default_layout.h"
#include "labels/label_definition.h"
#include "labels/label_definitions.h"
#include "labels/label_geometry.h"
#include "labels/template_catalogue.h"
#include "layout/data_elements.h"
#include "layout/label_panel.h"
#include "layout/postnet_element.h"

#include "scripted_dialog_service.h"
#include "temp_home.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::labels;

namespace {

struct Definitions : testing::Test {
    TempHome home;
    ScriptedDialogService dialogs;
    Dataset labels;
    layout::TGLabelPanel surface;

    void SetUp() override {
        ASSERT_TRUE(OpenLabelTable(labels));
        ASSERT_TRUE(labels.setQuery(QStringLiteral("not DELETED()")));
    }
    // A definition with the default layout, as New makes it.
    LabelDefinition add(const QString& description) {
        LabelDefinition d = LabelDefinition::newDefinition();
        d.description = description;
        EXPECT_TRUE(makeDefaultLayout(surface, d, false).ok());
        EXPECT_TRUE(addDefinition(labels, d, surface).ok());
        return d;
    }
    QStringList descriptions() {
        QStringList out;
        for (bool more = labels.first(); more; more = labels.next())
            out << labels.text(QStringLiteral("DESCRIPT"));
        return out;
    }
    bool goTo(const QString& description) { return labels.seek(description.toUpper()); }
};

}  // namespace

TEST_F(Definitions, NewLayoutFilesTakeTheLowestFreeNumber) {
    EXPECT_EQ(nextLayoutFileName(home.file("sysdata")), QStringLiteral("BIN00001.L"));
    home.write("sysdata/BIN00001.L", "x");
    home.write("sysdata/bin00003.l", "x");
    EXPECT_EQ(nextLayoutFileName(home.file("sysdata")), QStringLiteral("BIN00002.L"));
    home.write("sysdata/BIN00002.L", "x");
    EXPECT_EQ(nextLayoutFileName(home.file("sysdata")), QStringLiteral("BIN00004.L"))
        << "BIN00003 is taken whatever its letter case";
}

TEST_F(Definitions, ANewDefinitionIsTheClassicSheetWithAnAddressBlock) {
    const LabelDefinition empty = LabelDefinition::emptyTableDefault();
    EXPECT_EQ(empty.description, QStringLiteral("Default Label Setup"));
    EXPECT_EQ(empty.productType, QStringLiteral("ADDRESS LABELS"));
    const LabelDefinition d = add("Shipping");
    EXPECT_EQ(d.layoutFile, QStringLiteral("BIN00001.L"));
    ASSERT_TRUE(goTo("Shipping"));
    const LabelDefinition stored = ReadLabelSetup(labels);
    EXPECT_EQ(stored.across, 3);
    EXPECT_EQ(stored.down, 10);
    EXPECT_FLOAT_EQ(stored.labelWidth, 2.625f);
    EXPECT_FLOAT_EQ(stored.labelHeight, 1.0f);
    EXPECT_FLOAT_EQ(stored.horizontalPitch, 2.75f);
    EXPECT_FLOAT_EQ(stored.leftMargin, 0.188f);
    EXPECT_FLOAT_EQ(stored.topMargin, 0.5f);
    EXPECT_EQ(stored.paperCode, QStringLiteral("LTR"));
    EXPECT_EQ(stored.templateDescription, QStringLiteral("Avery 5160  Address"));
    EXPECT_EQ(stored.productType, QStringLiteral("ADDRESS/SHIPPING LABELS"));
    EXPECT_EQ(stored.layoutFile, QStringLiteral("BIN00001.L"));

    layout::TGLabelPanel read;
    ASSERT_TRUE(read.LoadLayout(home.file("sysdata/BIN00001.L")).ok());
    ASSERT_EQ(read.Elements().size(), 1);
    EXPECT_TRUE(qobject_cast<layout::TGDMultiLineAddressLabel*>(read.Elements().front()));
    EXPECT_EQ(read.Elements().front()->BoundsRect(), QRect(5, 5, 242, 86)) << "the label inset by 5 pixels";
}

TEST_F(Definitions, TheBarcodeLayoutPutsPostnetUnderTheAddress) {
    LabelDefinition wide = LabelDefinition::newDefinition();
    wide.labelWidth = 4;
    wide.labelHeight = 2;
    ASSERT_TRUE(makeDefaultLayout(surface, wide, true).ok());
    const auto elements = surface.Elements();
    ASSERT_EQ(elements.size(), 2);
    const QRect block = elements[0]->BoundsRect(), bars = elements[1]->BoundsRect();
    EXPECT_TRUE(qobject_cast<layout::TGPostNetBarCode*>(elements[1]));
    EXPECT_EQ(block.topLeft(), QPoint(5, 5));
    EXPECT_LT(block.bottom(), bars.top()) << "the bars lie under the block";
    EXPECT_LE(bars.bottom(), 192 - 5) << "and on the label";

    LabelDefinition narrow = LabelDefinition::newDefinition();
    narrow.labelWidth = 2.84f;
    const Status refused = makeDefaultLayout(surface, narrow, true);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.message(), "This label is not wide enough for a \npostnet barcode. At least 2.85 inches are needed");
    EXPECT_TRUE(surface.Elements().isEmpty());
}

TEST_F(Definitions, CloneCopiesTheDefinitionAndItsLayoutFile) {
    add("Shipping");
    add(QString(45, 'x'));
    ASSERT_TRUE(goTo("Shipping"));
    ASSERT_TRUE(cloneDefinition(labels, surface).ok());
    ASSERT_TRUE(goTo(QString(45, 'x')));
    ASSERT_TRUE(cloneDefinition(labels, surface).ok());
    EXPECT_EQ(descriptions(), QStringList({"Clone of :Shipping", "Clone of :" + QString(40, 'x'), "Shipping",
                                           QString(45, 'x')}));
    ASSERT_TRUE(goTo("Clone of :Shipping"));
    EXPECT_EQ(ReadLabelSetup(labels).layoutFile, QStringLiteral("BIN00003.L"));
    layout::TGLabelPanel original, copy;
    ASSERT_TRUE(original.LoadLayout(home.file("sysdata/BIN00001.L")).ok());
    ASSERT_TRUE(copy.LoadLayout(home.file("sysdata/BIN00003.L")).ok());
    ASSERT_EQ(copy.Elements().size(), original.Elements().size());
    EXPECT_EQ(copy.Elements().front()->metaObject(), original.Elements().front()->metaObject());
    EXPECT_EQ(copy.Elements().front()->BoundsRect(), original.Elements().front()->BoundsRect());

    // Its layout file gone, a definition cannot be cloned, and nothing changes.
    ASSERT_TRUE(goTo("Shipping"));
    QFile::remove(home.file("sysdata/BIN00001.L"));
    const Status refused = cloneDefinition(labels, surface);
    EXPECT_EQ(refused.message(), "Label definition file has been removed from the sysdata directory");
    EXPECT_EQ(descriptions().size(), 4);
    EXPECT_FALSE(QFile::exists(home.file("sysdata/BIN00005.L")));
}

TEST_F(Definitions, DeleteRemovesTheDefinitionAndItsFileUnlessAnotherUsesIt) {
    add("Shipping");
    add("Return");
    ASSERT_TRUE(goTo("Shipping"));
    ASSERT_TRUE(deleteDefinition(labels).ok());
    EXPECT_EQ(descriptions(), QStringList({"Return"}));
    EXPECT_FALSE(QFile::exists(home.file("sysdata/BIN00001.L")));

    // Two definitions pointing at one file (as a hand-copied table may have them).
    ASSERT_TRUE(goTo("Return"));
    LabelDefinition twin = ReadLabelSetup(labels);
    twin.description = QStringLiteral("Twin");
    ASSERT_TRUE(labels.insert() && WriteLabelSetup(twin, labels) && labels.post());
    ASSERT_TRUE(goTo("Twin"));
    ASSERT_TRUE(deleteDefinition(labels).ok());
    EXPECT_TRUE(QFile::exists(home.file("sysdata/BIN00002.L"))) << "Return still prints from it";
}

TEST(LabelGeometry, RulesAreCheckedInOrder) {
    const struct {
        const char* what;
        std::function<void(LabelGeometry&)> change;
        const char* problem;  // nullptr: accepted
    } cases[] = {
        {"the classic sheet", [](LabelGeometry&) {}, nullptr},
        {"too low", [](LabelGeometry& g) { g.labelHeight = 0.29; }, "Label Height must be at least .3 inches (or 7mm)"},
        {"7 mm is 0.276 in", [](LabelGeometry& g) { g.labelHeight = millimetresToInches(7); g.roundToThousandths(); },
         "Label Height must be at least .3 inches (or 7mm)"},
        {"too narrow, and too low: height first",
         [](LabelGeometry& g) {
             g.labelHeight = 0.1;
             g.labelWidth = 0.1;
         },
         "Label Height must be at least .3 inches (or 7mm)"},
        {"too narrow", [](LabelGeometry& g) { g.labelWidth = 0.49; }, "Label Width must be at least .5 inch (or 13mm)"},
        {"pitch under the width", [](LabelGeometry& g) { g.horizontalPitch = 2.5; },
         "Horizontal Pitch must be at least = Label Width"},
        {"one across: the pitch does not matter",
         [](LabelGeometry& g) {
             g.across = 1;
             g.horizontalPitch = 1;
         },
         nullptr},
        {"pitch under the height", [](LabelGeometry& g) { g.verticalPitch = 0.9; },
         "Vertical Pitch must be at least = Label Height"},
        {"one down: the pitch does not matter",
         [](LabelGeometry& g) {
             g.down = 1;
             g.verticalPitch = 0.5;
         },
         nullptr},
        {"page too narrow", [](LabelGeometry& g) { g.sheetWidth = 0.2; }, "Page Width must be at least .3 inch"},
        {"page too short", [](LabelGeometry& g) { g.sheetHeight = 0.2; }, "Page Height must be at least .3 inches"},
    };
    for (const auto& c : cases) {
        LabelGeometry g;
        c.change(g);
        const std::optional<QString> problem = g.problem();
        if (c.problem)
            EXPECT_EQ(problem.value_or("accepted"), QString::fromLatin1(c.problem)) << c.what;
        else
            EXPECT_FALSE(problem) << c.what << ": " << problem->toStdString();
    }
    EXPECT_NEAR(inchesToMillimetres(1), 25.4, 1e-12);

    // Taken into a definition, geometry typed by hand is the user's own.
    LabelDefinition d = LabelDefinition::newDefinition();
    d.midExtraX = 0.25;
    d.art = QStringLiteral("AV5160");
    LabelGeometry g;
    g.paperCode = QStringLiteral("USERL");
    g.applyTo(d);
    EXPECT_EQ(d.manufacturer, QStringLiteral("USER"));
    EXPECT_TRUE(d.templateDescription.isEmpty() && d.printer.isEmpty() && d.productType.isEmpty() && d.art.isEmpty());
    EXPECT_EQ(d.midExtraX, 0);
    EXPECT_EQ(d.sheetName(), QStringLiteral("[User Defined]"));
    EXPECT_TRUE(d.landscape());
}

TEST(TemplateCatalogue, QueriesFollowThePickersChoices) {
    EXPECT_EQ(templateQuery({0, 0, false}),
              QStringLiteral(" UPPER(manufac)=\"AVERY\"  and  UPPER(printer)=\"LJ\"  and "
                             " UPPER(PRODTYPE)=\"ADDRESS/SHIPPING LABELS\" "));
    EXPECT_EQ(templateQuery({3, kAllProductTypes, true}),
              QStringLiteral(" UPPER(manufac)=\"COSTAR\"  and  UPPER(printer)=\"LP\"  and "
                             " (\"A4\"$UPPER(PAPERSIZE) OR \"A5\"$UPPER(PAPERSIZE))"));

    LabelDefinition d = LabelDefinition::newDefinition();
    const struct {
        const char *manufacturer, *printer, *productType;
        int maker, type;
    } cases[] = {
        {"USER", "", "", 0, 0},
        {"AVERY", "IJ", "CARD PRODUCTS", 1, 1},
        {"AVERY", "DM", "SOMETHING ELSE", 2, kAllProductTypes},
        {"COSTAR", "LP", "FILE FOLDER LABELS", 3, 3},
        {"HERMA", "LJ", "MISCELLANEOUS", 4, 5},
        {"ZWECKFORM", "LJ", "DISKETTE LABELS", 5, 2},
    };
    for (const auto& c : cases) {
        d.manufacturer = c.manufacturer;
        d.printer = c.printer;
        d.productType = c.productType;
        const TemplateChoice choice = initialTemplateChoice(d);
        EXPECT_EQ(choice.maker, c.maker) << c.manufacturer << " " << c.printer;
        EXPECT_EQ(choice.productType, c.type) << c.productType;
    }
}

TEST(TemplateCatalogue, TheSuppliedCatalogueIsFoundByTheBeginningOfADescription) {
    TempHome home;
    ScriptedDialogService dialogs;
    ASSERT_TRUE(installSuppliedTables(home.file("sysdata")));
    Dataset templates;
    ASSERT_TRUE(OpenLabelTemplateTable(templates));
    EXPECT_EQ(templatesStartingWith(templates, "avery 5163"), QStringList({"Avery 5163  Shipping"}));
    EXPECT_EQ(templatesStartingWith(templates, "  AVERY   5160 "), QStringList({"Avery 5160  Address"}));
    EXPECT_EQ(templatesStartingWith(templates, "Avery 5163 Ship"), QStringList({"Avery 5163  Shipping"}))
        << "one blank stands for two";
    EXPECT_GT(templatesStartingWith(templates, "Herma").size(), 100);
    EXPECT_TRUE(templatesStartingWith(templates, "Acme").isEmpty());
    EXPECT_TRUE(templatesStartingWith(templates, " ").isEmpty());

    // Every maker of the picker has stock in the catalogue but the dot-matrix one.
    for (size_t i = 0; i < kMakerChoices.size(); ++i) {
        ASSERT_TRUE(templates.setQuery(templateQuery({int(i), kAllProductTypes, false})));
        EXPECT_EQ(templates.recordCount() > 0, std::string(kMakerChoices[i].printer) != "DM") << kMakerChoices[i].entry;
    }

    ASSERT_TRUE(templates.setQuery(QString()));
    ASSERT_TRUE(templates.seek(QStringLiteral("AVERY 5163")));
    LabelDefinition d = LabelDefinition::newDefinition();
    takeTemplate(d, templates);
    EXPECT_EQ(d.templateDescription, QStringLiteral("Avery 5163  Shipping"));
    EXPECT_EQ(d.across, 2);
    EXPECT_EQ(d.down, 5);
    EXPECT_FLOAT_EQ(d.labelWidth, 4.0f);
    EXPECT_FLOAT_EQ(d.horizontalPitch, 4.188f);
    EXPECT_FLOAT_EQ(d.leftMargin, 0.163f);
}
