// Layout files: the bytes of the format's edge cases, every element kind written,
// read and written again unchanged, the class registry, the error texts, the
// policy for damaged files and the picture that cannot be decoded.
#include "layout/data_panel.h"
#include "layout/element_classes.h"
#include "layout/fim_element.h"
#include "layout/image_element.h"
#include "layout/label_panel.h"
#include "layout/layout_filer.h"
#include "layout/plain_label.h"
#include "layout/shape_element.h"

#include "list_record_source.h"
#include "sample_pictures.h"
#include "scripted_dialog_service.h"
#include "temp_home.h"

#include <QDir>
#include <QFile>
#include <QMetaEnum>
#include <QMetaProperty>
#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::layout;

namespace {

QString hex(const QByteArray& b) { return QString::fromLatin1(b.toHex(' ').toUpper()); }

// Short strings and names as the format writes them.
QByteArray name(const char* s) { return char(std::strlen(s)) + QByteArray(s); }
QByteArray prop(const char* n, const QByteArray& value) { return name(n) + value; }
QByteArray ident(const char* s) { return '\x07' + name(s); }
QByteArray str(const char* s) { return '\x06' + name(s); }

struct Filing : testing::Test {
    TempHome home;
    ScriptedDialogService dialogs;
    QWidget owner;
    TGLabelPanel* panel = new TGLabelPanel(&owner);

    void SetUp() override {
        RegisterEveryElementClass();
        panel->resize(480, 300);
    }
    void TearDown() override { RegisterEveryElementClass(); }

    template <typename T>
    T* place(QRect r) {
        auto* e = new T;
        e->Loaded();
        panel->AddElement(e, r);
        return e;
    }
    QByteArray bytesOf(const QList<TGGraphicControl*>& elements) {
        engine::Result<QByteArray> bytes = TGLabelObjectFiler::ElementListBytes(elements);
        EXPECT_TRUE(bytes.ok()) << bytes.message();
        return bytes ? *bytes : QByteArray();
    }
    QByteArray surfaceBytes(const TGBasePanel& surface) { return bytesOf(surface.Elements()); }
    // Reads bytes onto a surface through a file, as a layout is read.
    engine::Status readInto(TGBasePanel& surface, const QByteArray& bytes, LayoutReadNotes* notes = nullptr) {
        const QString path = home.file(QStringLiteral("sysdata/BIN00001.L"));
        home.write(QStringLiteral("sysdata/BIN00001.L"), bytes);
        return TGLabelObjectFiler(&owner).ReadSurface(path, surface, notes);
    }
};

// --- The bytes -----------------------------------------------------------------------------

TEST_F(Filing, AnEmptySurfaceIsTwoBytes) {
    const QString path = home.file(QStringLiteral("sysdata/BIN00001.L"));
    ASSERT_TRUE(panel->SaveLayout(path).ok());
    EXPECT_EQ(hex(home.read(QStringLiteral("sysdata/BIN00001.L"))), "01 00");
}

TEST_F(Filing, ADefaultTextElementWritesItsPlaceSizeCaptionFontAndBackground) {
    auto* text = place<TGPLabel>(QRect(10, 20, 142, 33));
    const QByteArray expected = QByteArray("\x01TPF0", 5) + name("TGPLabel") + name("Special1") +
                                prop("Left", QByteArray("\x02\x0A", 2)) + prop("Top", QByteArray("\x02\x14", 2)) +
                                prop("Width", QByteArray("\x03\x8E\x00", 3)) + prop("Height", QByteArray("\x02\x21", 2)) +
                                prop("Caption", str("Text")) + prop("Font.Color", ident("clBlack")) +
                                prop("Font.Height", QByteArray("\x02\xF3", 2)) + prop("Font.Name", str("Arial")) +
                                prop("Font.Style", QByteArray("\x0B\x00", 2)) + prop("Transparent", "\x09") +
                                prop("BackColor", ident("clWhite")) + QByteArray("\x00\x00\x00", 3);
    EXPECT_EQ(hex(bytesOf({text})), hex(expected));
}

TEST_F(Filing, ValuesTakeTheirSmallestForm) {
    auto* shape = place<TGLabelShapes>(QRect(-129, 127, 32768, -1));
    ElementBrush orange;
    orange.setColor(ElementColor::rgb(255, 128, 0));
    shape->SetBrush(orange);
    const QByteArray bytes = bytesOf({shape});
    const struct {
        const char* what;
        QByteArray record;
    } cases[] = {
        {"-129 needs 16 bits", prop("Left", QByteArray("\x03\x7F\xFF", 3))},
        {"127 fits 8 bits", prop("Top", QByteArray("\x02\x7F", 2))},
        {"32768 needs 32 bits", prop("Width", QByteArray("\x04\x00\x80\x00\x00", 5))},
        {"orange has no name: a 32-bit integer", prop("Brush.Color", QByteArray("\x04\xFF\x80\x00\x00", 5))},
        {"a bool is always written", prop("Transparent", "\x08")},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(bytes.contains(c.record)) << c.what << "\n" << hex(bytes).toStdString();
    EXPECT_FALSE(bytes.contains(name("RoundPerc"))) << "a default is left out";
    EXPECT_FALSE(bytes.contains(name("Brush.Style"))) << "a default is left out";
}

TEST_F(Filing, LongTextsAndSystemColoursKeepTheirForms) {
    auto* text = place<TGPLabel>(QRect(0, 0, 142, 33));
    text->SetCaption(QString(300, QLatin1Char('x')));
    text->SetBackColor(ElementColor(int32_t(0x8000000F)));
    const QByteArray bytes = bytesOf({text});
    EXPECT_TRUE(bytes.contains(name("Caption") + QByteArray("\x0C\x2C\x01\x00\x00", 5) + QByteArray(300, 'x')));
    EXPECT_TRUE(bytes.contains(prop("BackColor", ident("clBtnFace"))));
}

// --- Round trips ---------------------------------------------------------------------------

// Gives every published property of an element a value other than its default.
void setNonDefaults(TGGraphicControl& e) {
    const QMetaObject* mo = e.metaObject();
    for (int i = TGGraphicControl::staticMetaObject.propertyOffset(); i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        const QString n = QString::fromLatin1(p.name());
        // Each of these two turns the other off; AutoSize on is the unusual state.
        if (n == QLatin1String("Stretch"))
            continue;
        if (n == QLatin1String("Angle")) {
            p.write(&e, 90);
        } else if (p.metaType() == QMetaType::fromType<int>()) {
            p.write(&e, 40 + i);
        } else if (p.metaType() == QMetaType::fromType<bool>()) {
            p.write(&e, !p.read(&e).toBool());
        } else if (p.metaType() == QMetaType::fromType<QString>()) {
            p.write(&e, QStringLiteral("%1 – café").arg(n));
        } else if (p.metaType() == QMetaType::fromType<QStringList>()) {
            p.write(&e, QStringList{QStringLiteral("first"), QString(), QString(260, QLatin1Char('y'))});
        } else if (p.metaType() == QMetaType::fromType<ElementColor>()) {
            p.write(&e, QVariant::fromValue(ElementColor::rgb(255, 128, 0)));
        } else if (p.metaType() == QMetaType::fromType<ElementFont>()) {
            ElementFont f(QStringLiteral("Courier New"), 15, ElementColor::rgb(0, 0, 128));
            f.setStyle(fsBold | fsUnderline);
            f.setPitch(fpFixed);
            p.write(&e, QVariant::fromValue(f));
        } else if (p.metaType() == QMetaType::fromType<ElementPen>()) {
            ElementPen pen;
            pen.setColor(ElementColor::rgb(200, 0, 0));
            pen.setMode(pmNotXor);
            pen.setStyle(psDashDot);
            pen.setWidth(4);
            p.write(&e, QVariant::fromValue(pen));
        } else if (p.metaType() == QMetaType::fromType<ElementBrush>()) {
            ElementBrush b;
            b.setColor(ElementColor(int32_t(0x80000005)));
            b.setStyle(bsDiagCross);
            p.write(&e, QVariant::fromValue(b));
        } else if (p.metaType() == QMetaType::fromType<ElementPicture>()) {
            p.write(&e, QVariant::fromValue(*ElementPicture::fromFileBytes(sampleWmf())));
        } else if (p.isEnumType() && !p.isFlagType()) {
            const QMetaEnum en = p.enumerator();
            p.write(&e, en.value(en.keyCount() - 1));
        } else {
            ADD_FAILURE() << "no test value for " << n.toStdString();
        }
    }
}

TEST_F(Filing, EveryElementKindReadsBackAsWritten) {
    for (const QString& cls : RegisteredElementClasses()) {
        TGDataPanel source, target;
        source.resize(480, 300);
        auto* e = qobject_cast<TGGraphicControl*>(FindElementClass(cls)->newInstance(Q_ARG(QWidget*, nullptr)));
        ASSERT_TRUE(e) << cls.toStdString();
        e->Loaded();
        source.AddElement(e, QRect(12, 34, 200, 60));
        setNonDefaults(*e);
        const QByteArray first = surfaceBytes(source);
        ASSERT_TRUE(readInto(target, first).ok()) << cls.toStdString();
        ASSERT_EQ(target.Elements().size(), 1) << cls.toStdString();
        TGGraphicControl* back = target.Elements().first();
        // The name is the reader's; everything else is the same.
        back->SetName(e->Name());
        EXPECT_EQ(hex(surfaceBytes(target)), hex(first)) << cls.toStdString();
        const QMetaObject* mo = e->metaObject();
        for (int i = TGGraphicControl::staticMetaObject.propertyOffset(); i < mo->propertyCount(); ++i)
            EXPECT_EQ(mo->property(i).read(back), mo->property(i).read(e))
                << cls.toStdString() << "." << mo->property(i).name();
    }
}

TEST_F(Filing, PicturesComeBackOutByteForByte) {
    const struct {
        const char* kind;
        QByteArray file;
        ElementPicture::Kind expected;
    } cases[] = {
        {"bitmap", sampleBmp(), ElementPicture::Kind::Bitmap},
        {"icon", sampleIco(), ElementPicture::Kind::Icon},
        {"metafile", sampleWmf(), ElementPicture::Kind::Metafile},
    };
    for (const auto& c : cases) {
        TGLabelPanel source, target;
        auto* image = new TGImage;
        image->Loaded();
        source.AddElement(image, QRect(0, 0, 105, 105));
        engine::Result<ElementPicture> picture = ElementPicture::fromFileBytes(c.file);
        ASSERT_TRUE(picture.ok()) << c.kind << ": " << picture.message();
        image->SetPicture(*picture);
        ASSERT_TRUE(readInto(target, surfaceBytes(source)).ok()) << c.kind;
        const ElementPicture back = qobject_cast<TGImage*>(target.Elements().first())->Picture();
        EXPECT_EQ(back.kind(), c.expected) << c.kind;
        EXPECT_EQ(back.fileBytes(), c.file) << c.kind;
        EXPECT_FALSE(back.toImage().isNull()) << c.kind;
    }
}

TEST_F(Filing, AMetafileTakesItsSizeFromItsFrameAndUnits) {
    engine::Result<ElementPicture> wmf = ElementPicture::fromFileBytes(sampleWmf());
    ASSERT_TRUE(wmf.ok());
    EXPECT_EQ(wmf->size(), QSize(96, 96)) << "one inch at 96 to the inch";
    const QImage drawn = wmf->toImage(QSize(96, 96));
    EXPECT_EQ(drawn.pixelColor(20, 48).name(), QColor(255, 220, 0).name()) << "the yellow disc";
    EXPECT_EQ(drawn.pixelColor(2, 2).alpha(), 0) << "outside the drawing stays clear";
}

// --- Reading -------------------------------------------------------------------------------

TEST_F(Filing, ElementsReadGetTheFirstFreeComponentNames) {
    place<TGPLabel>(QRect(0, 0, 50, 20))->SetName(QStringLiteral("Component0"));
    place<TGPLabel>(QRect(0, 30, 50, 20))->SetName(QStringLiteral("Component1"));
    TGLabelPanel other;
    auto* a = new TGPLabel;
    auto* b = new TGPLabel;
    for (auto* e : {a, b}) {
        e->Loaded();
        other.AddElement(e, QRect(0, 0, 50, 20));
    }
    ASSERT_TRUE(readInto(*panel, surfaceBytes(other)).ok());
    QStringList names;
    for (TGGraphicControl* e : panel->Elements())
        names << e->Name();
    EXPECT_EQ(names.join(QLatin1Char(' ')), "Component0 Component1 Component2 Component3");
}

TEST_F(Filing, AClassNoSurfaceRegisteredIsNotFoundUntilOneDoes) {
    TGLabelPanel source;
    auto* fim = new TGFIMBarCode;
    fim->Loaded();
    source.AddElement(fim, QRect(5, 5, 60, 60));
    fim->SetFIMType(fimTypeB);
    const QByteArray bytes = surfaceBytes(source);

    ForgetElementClasses();
    RegisterElementClasses(LabelSurfaceClasses());
    engine::Status st = readInto(*panel, bytes);
    EXPECT_EQ(st.message(), "Class TGFIMBarCode not found");
    EXPECT_TRUE(panel->Elements().isEmpty());

    RegisterElementClasses(EnvelopeSurfaceClasses());
    st = readInto(*panel, bytes);
    ASSERT_TRUE(st.ok()) << st.message();
    EXPECT_EQ(qobject_cast<TGFIMBarCode*>(panel->Elements().first())->FIMType(), fimTypeB);
}

TEST_F(Filing, DamagedFilesStopWithTheFormatsMessages) {
    const QByteArray element = QByteArray("TPF0", 4) + name("TGPLabel") + name("X");
    const QByteArray end("\x00\x00\x00", 3);
    const struct {
        const char* what;
        QByteArray bytes;
        const char* message;
        int kept = 0;  // elements read before the failure
    } cases[] = {
        {"empty file", QByteArray(), "Invalid stream format"},
        {"no list start", QByteArray("\x02\x00", 2), "Invalid stream format"},
        {"bad signature", QByteArray("\x01TPF1", 5) + name("TGPLabel") + name("X") + end, "Invalid stream format"},
        {"no list end", '\x01' + element + QByteArray("\x00\x00", 2), "Invalid stream format", 1},
        {"unknown class", QByteArray("\x01TPF0", 5) + name("TGNothing") + name("X") + end, "Class TGNothing not found"},
        {"unknown property", '\x01' + element + prop("Colour", ident("clRed")) + end,
         "Error reading Component0.Colour: Property does not exist"},
        {"unknown sub-property", '\x01' + element + prop("Font.Shade", ident("clRed")) + end,
         "Error reading Component0.Font.Shade: Property does not exist"},
        {"text for an integer", '\x01' + element + prop("Left", str("10")) + end,
         "Error reading Component0.Left: Invalid property value"},
        {"float for an integer", '\x01' + element + prop("Top", QByteArray("\x05\0\0\0\0\0\0\0\x80\xFF\x3F", 11)) + end,
         "Error reading Component0.Top: Invalid property value"},
        {"unknown enumeration value", '\x01' + element + prop("Alignment", ident("taJustify")) + end,
         "Error reading Component0.Alignment: Invalid property value"},
        {"unknown colour name", '\x01' + element + prop("BackColor", ident("clOrange")) + end,
         "Error reading Component0.BackColor: Invalid property value"},
        {"unknown set member", '\x01' + element + prop("Font.Style", QByteArray("\x0B") + name("fsShadow") + '\0') + end,
         "Error reading Component0.Font.Style: Invalid property value"},
        {"cut inside a value", '\x01' + element + name("Caption") + QByteArray("\x06\x09Te", 4),
         "Error reading Component0.Caption: Invalid stream format"},
        {"unknown value type", '\x01' + element + prop("Left", "\x11") + end,
         "Error reading Component0.Left: Invalid stream format"},
        {"a string longer than the file", '\x01' + element + prop("Caption", QByteArray("\x0C\xFF\xFF\xFF\x7F", 5)) + end,
         "Error reading Component0.Caption: Invalid stream format"},
        {"children", '\x01' + element + QByteArray("\x00\x01\x00\x00", 4), "Invalid stream format"},
    };
    for (const auto& c : cases) {
        TGLabelPanel target;
        const engine::Status st = readInto(target, c.bytes);
        EXPECT_EQ(st.message(), c.message) << c.what;
        EXPECT_EQ(target.Elements().size(), c.kept) << c.what << ": the failing element is discarded";
    }
}

TEST_F(Filing, ElementsReadBeforeADamageStayAndHaveMenus) {
    TGLabelPanel source;
    for (int i = 0; i < 3; ++i) {
        auto* e = new TGPLabel;
        e->Loaded();
        source.AddElement(e, QRect(0, 30 * i, 80, 20));
    }
    QByteArray bytes = surfaceBytes(source);
    // The third element's signature is spoiled.
    bytes.replace(bytes.lastIndexOf("TPF0"), 4, "XXXX");
    const engine::Status st = readInto(*panel, bytes);
    EXPECT_EQ(st.message(), "Invalid stream format");
    ASSERT_EQ(panel->Elements().size(), 2);
    for (TGGraphicControl* e : panel->Elements())
        EXPECT_TRUE(e->ContextMenu()) << "read elements are complete";
}

TEST_F(Filing, EveryCutOfAFileIsRefusedOrReadWhole) {
    TGLabelPanel source;
    source.resize(480, 300);
    for (const QString& cls : {QStringLiteral("TGPLabel"), QStringLiteral("TGImage"), QStringLiteral("TGLabelShapes"),
                               QStringLiteral("TGMultiLineLabel")}) {
        auto* e = qobject_cast<TGGraphicControl*>(FindElementClass(cls)->newInstance(Q_ARG(QWidget*, nullptr)));
        e->Loaded();
        source.AddElement(e, QRect(10, 10, 100, 40));
        setNonDefaults(*e);
    }
    const QByteArray whole = surfaceBytes(source);
    for (qsizetype n = 0; n < whole.size(); ++n) {
        TGLabelPanel target;
        ElementListReader reader(whole.left(n));
        const engine::Status st = TGLabelObjectFiler(&target).ReadElementList(reader, target, nullptr);
        ASSERT_FALSE(st.ok()) << "a file cut at " << n << " of " << whole.size() << " bytes read as whole";
        EXPECT_LT(target.Elements().size(), n < whole.size() - 1 ? 4 : 5) << "cut at " << n;
    }
}

TEST_F(Filing, AnOptionalPrefixBeforeTheClassNameIsRead) {
    const QByteArray bytes = QByteArray("\x01TPF0", 5) + '\xF2' + QByteArray("\x02\x05", 2) + name("TGPLabel") +
                             name("X") + prop("Left", QByteArray("\x02\x07", 2)) + QByteArray("\x00\x00\x00", 3);
    ASSERT_TRUE(readInto(*panel, bytes).ok());
    EXPECT_EQ(panel->Elements().first()->Left(), 7);
}

TEST_F(Filing, APictureThatCannotBeDecodedLeavesTheRestReadAndIsNamed) {
    TGLabelPanel source;
    auto* image = new TGImage;
    image->Loaded();
    source.AddElement(image, QRect(0, 0, 105, 105));
    image->SetPicture(*ElementPicture::fromFileBytes(sampleBmp()));
    auto* text = new TGPLabel;
    text->Loaded();
    source.AddElement(text, QRect(0, 120, 80, 20));
    QByteArray bytes = surfaceBytes(source);
    // Spoil the bitmap inside the picture data, keeping every length right.
    const qsizetype bm = bytes.indexOf("BM");
    bytes.replace(bm, 2, "XY");

    const QString path = home.file(QStringLiteral("sysdata/BIN00002.L"));
    home.write(QStringLiteral("sysdata/BIN00002.L"), bytes);
    ASSERT_TRUE(panel->LoadLayout(path).ok());
    ASSERT_EQ(panel->Elements().size(), 2);
    auto* back = qobject_cast<TGImage*>(panel->Elements().first());
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->Picture().isNull());
    EXPECT_EQ(back->Width(), 105) << "the element keeps its size";
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("The picture of the element %1 could not be read; the element is left "
                                                 "without a picture.")
                                      .arg(back->Name()));
}

TEST_F(Filing, APasteOfADamagedClipboardFileSaysWhyAndKeepsWhatItRead) {
    TGLabelPanel source;
    for (int i = 0; i < 2; ++i) {
        auto* e = new TGPLabel;
        e->Loaded();
        source.AddElement(e, QRect(0, 30 * i, 80, 20));
    }
    QByteArray bytes = surfaceBytes(source);
    bytes.chop(5);
    QFile f(panel->ClipboardFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    panel->Paste();
    EXPECT_EQ(panel->Elements().size(), 1);
    EXPECT_EQ(panel->Elements().first()->Left(), 15) << "moved as pasted elements are";
    EXPECT_EQ(dialogs.lastText(), "Error reading Component1.BackColor: Invalid stream format");
}

// --- Writing -------------------------------------------------------------------------------

TEST_F(Filing, AFailedWriteLeavesTheOldLayout) {
    const QString path = home.file(QStringLiteral("sysdata/BIN00003.L"));
    place<TGPLabel>(QRect(0, 0, 80, 20));
    ASSERT_TRUE(panel->SaveLayout(path).ok());
    const QByteArray before = home.read(QStringLiteral("sysdata/BIN00003.L"));
    place<TGPLabel>(QRect(0, 30, 80, 20))->SetCaption(QStringLiteral("Ωmega"));
    const engine::Status st = panel->SaveLayout(path);
    ASSERT_FALSE(st.ok());
    EXPECT_NE(st.message().find("cannot be saved"), std::string::npos) << st.message();
    EXPECT_NE(st.message().find("U+03A9"), std::string::npos) << st.message();
    EXPECT_EQ(home.read(QStringLiteral("sysdata/BIN00003.L")), before);
    EXPECT_EQ(QDir(home.file(QStringLiteral("sysdata"))).entryList(QDir::Files),
              QStringList{QStringLiteral("BIN00003.L")})
        << "no temporary file is left behind";
}

TEST_F(Filing, SectionFilesHoldThreeBandsAndTheSettings) {
    QWidget form;
    TGDataPanel header(&form), detail(&form), footer(&form);
    auto add = [](TGDataPanel& band, const QString& caption) {
        auto* e = new TGPLabel;
        e->Loaded();
        band.AddElement(e, QRect(1, 2, 80, 20));
        e->SetCaption(caption);
    };
    add(header, QStringLiteral("Head"));
    add(detail, QStringLiteral("Body"));
    const QString path = home.file(QStringLiteral("sysdata/BIN00001.R"));
    ASSERT_TRUE(TGLabelObjectFiler::WriteSections(path, {&header, &detail, &footer}, [](ElementListWriter& w) {
                    w.value(LayoutValue::fromInteger(8500));
                    w.value(LayoutValue::fromBool(true));
                    return w.value(LayoutValue::fromString(QStringLiteral("Arial")));
                }).ok());

    QWidget form2;
    TGDataPanel h(&form2), d(&form2), f(&form2);
    std::vector<LayoutValue> settings;
    const engine::Status st = TGLabelObjectFiler(&form2).ReadSections(path, {&h, &d, &f}, [&](ElementListReader& r) {
        for (int i = 0; i < 3; ++i) {
            LayoutValue v;
            if (engine::Status s = r.value(v); !s)
                return s;
            settings.push_back(v);
        }
        return engine::Status::Ok();
    });
    ASSERT_TRUE(st.ok()) << st.message();
    EXPECT_EQ(qobject_cast<TGPLabel*>(h.Elements().first())->Caption(), "Head");
    EXPECT_EQ(qobject_cast<TGPLabel*>(d.Elements().first())->Caption(), "Body");
    EXPECT_TRUE(f.Elements().isEmpty());
    ASSERT_EQ(settings.size(), 3u);
    EXPECT_EQ(settings[0].type, ValueType::Int16);
    EXPECT_EQ(settings[0].integer, 8500);
    EXPECT_EQ(settings[1].type, ValueType::True);
    EXPECT_EQ(settings[2].text, "Arial");
    QStringList names;
    for (TGDataPanel* band : {&h, &d})
        names << band->Elements().first()->Name();
    EXPECT_EQ(names, QStringList({QStringLiteral("Component0"), QStringLiteral("Component1")}))
        << "the bands of one form share the names";
}

}  // namespace
