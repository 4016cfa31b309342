// The design screens' shared tool bar and zoom spinner: the tools as one radio
// group, toggles beside it, shortcuts, every icon present and drawable, and the
// drifting zoom steps.
#include "layout/design_tool_bar.h"
#include "layout/zoom_control.h"
#include "layout/zoom_steps.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace qorvel::layout;

namespace {

TEST(ZoomSteps, FiveStepsReachEachEndWithTheFloatDriftAndASixthDoesNothing) {
    struct Case {
        std::optional<float> (*step)(float);
        float end;
        const char* caption;
    };
    for (const Case& c : {Case{ZoomSteps::out, 0.49999991f, "50%"}, Case{ZoomSteps::in, 1.5000001f, "150%"}}) {
        float zoom = 1.0f;
        for (int i = 0; i < 5; ++i) {
            const std::optional<float> next = c.step(zoom);
            ASSERT_TRUE(next) << "step " << i + 1 << " from " << zoom;
            zoom = *next;
        }
        EXPECT_EQ(zoom, c.end);
        EXPECT_EQ(ZoomSteps::caption(zoom), QLatin1String(c.caption));
        EXPECT_FALSE(c.step(zoom)) << "a sixth step from " << zoom;
    }
}

TEST(ZoomSteps, CaptionIsTheRoundedPercentage) {
    const std::pair<float, const char*> cases[] = {
        {1.0f, "100%"}, {0.89999998f, "90%"}, {1.1f, "110%"}, {0.3f, "30%"}, {1.2000000477f, "120%"}};
    for (const auto& [zoom, caption] : cases)
        EXPECT_EQ(ZoomSteps::caption(zoom), QLatin1String(caption)) << zoom;
}

TEST(DesignIcons, EveryIconIsCompiledInAndDraws) {
    for (int i = 0; i <= static_cast<int>(DesignIcon::PostalTemplate); ++i) {
        const QString path = designIconPath(static_cast<DesignIcon>(i));
        QSvgRenderer svg(path);
        EXPECT_TRUE(svg.isValid()) << path.toStdString();
        const QImage image = QIcon(path).pixmap(24, 24).toImage();
        ASSERT_FALSE(image.isNull()) << path.toStdString();
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += qAlpha(image.pixel(x, y)) > 0;
        EXPECT_GT(inked, 20) << path.toStdString() << " draws (almost) nothing";
    }
}

enum Tool { Pointing = 0, Text = 7, Line = 9 };

struct Bar {
    QWidget window;
    DesignToolBar* bar = new DesignToolBar(&window);
    Bar() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(bar);
        bar->addTool({"Pointerbutton", "Selection tool", DesignIcon::Pointer, "Selects.", QKeySequence("Ctrl+Shift+S"), Pointing});
        bar->addTool({"DrawLabelButton", "Text tool", DesignIcon::Text, "Text.", QKeySequence("Ctrl+Shift+T"), Text});
        bar->addTool({"DrawLinebutton", "Line Tool", DesignIcon::Line, "Lines.", {}, Line});
        bar->addSeparator();
        bar->addToggle({"ShowGrid", "Show grid", DesignIcon::ShowGrid, "Grid.", QKeySequence("Ctrl+Shift+G")});
        bar->addToggle({"SnapToGrid", "Snap to Grid", DesignIcon::SnapToGrid, "Snap.", {}}, true);
    }
};

TEST(DesignToolBar, ToolsAreOneRadioGroupAndTogglesStandApart) {
    Bar b;
    DesignToolBar& bar = *b.bar;
    QSignalSpy chosen(&bar, &DesignToolBar::toolChosen);
    QSignalSpy toggled(&bar, &DesignToolBar::toggled);
    EXPECT_EQ(bar.tool(), Pointing);
    EXPECT_TRUE(bar.button("Pointerbutton")->isChecked());
    EXPECT_TRUE(bar.isOn("SnapToGrid"));
    EXPECT_FALSE(bar.isOn("ShowGrid"));

    QTest::mouseClick(bar.button("DrawLinebutton"), Qt::LeftButton);
    EXPECT_EQ(bar.tool(), Line);
    EXPECT_FALSE(bar.button("Pointerbutton")->isChecked());
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst().at(0).toInt(), Line);
    // Clicking the active tool keeps it pressed and still tells the screen.
    QTest::mouseClick(bar.button("DrawLinebutton"), Qt::LeftButton);
    EXPECT_TRUE(bar.button("DrawLinebutton")->isChecked());
    EXPECT_EQ(chosen.count(), 1);

    QTest::mouseClick(bar.button("ShowGrid"), Qt::LeftButton);
    QTest::mouseClick(bar.button("SnapToGrid"), Qt::LeftButton);
    EXPECT_EQ(bar.tool(), Line) << "a toggle does not release the tool";
    ASSERT_EQ(toggled.count(), 2);
    EXPECT_EQ(toggled.at(0), (QVariantList{QStringLiteral("ShowGrid"), true}));
    EXPECT_EQ(toggled.at(1), (QVariantList{QStringLiteral("SnapToGrid"), false}));

    // The screen's own changes send nothing back.
    chosen.clear();
    toggled.clear();
    EXPECT_TRUE(bar.setTool(Text));
    EXPECT_FALSE(bar.setTool(42));
    bar.setOn("ShowGrid", false);
    EXPECT_EQ(bar.tool(), Text);
    EXPECT_FALSE(bar.isOn("ShowGrid"));
    EXPECT_EQ(chosen.count() + toggled.count(), 0);
    EXPECT_EQ(bar.button("nothing"), nullptr);
}

TEST(DesignToolBar, ButtonsCarryHintWhatsThisAndTheirShortcut) {
    Bar b;
    b.window.show();
    QApplication::setActiveWindow(&b.window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&b.window));
    DesignToolBar& bar = *b.bar;
    EXPECT_EQ(bar.button("DrawLabelButton")->whatsThis(), QStringLiteral("Text."));
    EXPECT_TRUE(bar.button("DrawLabelButton")->toolTip().startsWith(QStringLiteral("Text tool (")));
    EXPECT_EQ(bar.button("DrawLinebutton")->toolTip(), QStringLiteral("Line Tool"));
    QSignalSpy chosen(&bar, &DesignToolBar::toolChosen);
    QSignalSpy toggled(&bar, &DesignToolBar::toggled);
    QTest::keySequence(&b.window, QKeySequence("Ctrl+Shift+T"));
    QTest::keySequence(&b.window, QKeySequence("Ctrl+Shift+G"));
    EXPECT_EQ(bar.tool(), Text);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_TRUE(bar.isOn("ShowGrid"));
    EXPECT_EQ(toggled.count(), 1);
}

TEST(ZoomControl, KeypadPlusAndMinusStepAndOtherKeysDoNot) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        int step;
    };
    const Case cases[] = {{Qt::Key_Plus, Qt::KeypadModifier, 1},
                          {Qt::Key_Minus, Qt::KeypadModifier, -1},
                          {Qt::Key_Plus, Qt::NoModifier, 0},  // the main keyboard's + types
                          {Qt::Key_Minus, Qt::NoModifier, 0},
                          {Qt::Key_Asterisk, Qt::KeypadModifier, 0}};
    for (const Case& c : cases) {
        QKeyEvent e(QEvent::KeyRelease, c.key, c.mods);
        EXPECT_EQ(ZoomControl::keypadStep(e), c.step) << c.key;
    }
    ZoomControl zoom;
    QSignalSpy up(&zoom, &ZoomControl::upClicked), down(&zoom, &ZoomControl::downClicked);
    QTest::mouseClick(zoom.upButton(), Qt::LeftButton);
    QTest::mouseClick(zoom.downButton(), Qt::LeftButton);
    QTest::mouseClick(zoom.downButton(), Qt::LeftButton);
    EXPECT_EQ(up.count(), 1);
    EXPECT_EQ(down.count(), 2);
    zoom.setZoom(0.49999991f);
    EXPECT_EQ(zoom.caption(), QStringLiteral("50%"));
    EXPECT_EQ(zoom.captionLabel()->objectName(), QStringLiteral("ZoomCaption"));
}

}  // namespace
