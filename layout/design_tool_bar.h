#pragma once

#include <QKeySequence>
#include <QString>
#include <QToolBar>

class QAction;
class QActionGroup;
class QToolButton;

namespace qorvel::layout {

// The pictures of the design tools and toggles, compiled in under :/design-tools.
enum class DesignIcon {
    Pointer, Text, MultiLineText, Counter, Symbol, Rectangle, Ellipse, RoundRectangle, Line, ClipArt,
    PostNet, Fim, IntelligentMail, DatabaseField, MemoField, MailingAddress,
    ShowGrid, SnapToGrid, ShowArt, FieldNames, DateTime, PageNumber, PrinterMargins, PostalTemplate
};
// The resource path of an icon (":/design-tools/pointer.svg").
QString designIconPath(DesignIcon icon);

// One button of the tool bar. For a tool, `state` is the value the surface's
// PanelState takes while the tool is active; toggles ignore it.
struct DesignButton {
    QString name;       // object name of the button and its action ("Pointerbutton")
    QString hint;       // the tooltip ("Selection tool")
    DesignIcon icon;
    QString whatsThis;
    QKeySequence shortcut;  // empty: none; the tooltip names it when set
    int state = 0;
};

// The tool bar of a design screen: one radio group of drawing tools, each standing
// for a PanelState value of the screen's surface, and independent toggles (show grid,
// snap to grid, ...). It knows no surface: the screen adds the tools it offers and
// listens to toolChosen and toggled. Shortcuts act anywhere in the window.
class DesignToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit DesignToolBar(QWidget* parent = nullptr);

    // Adds a button of the radio group; the first one added is pressed.
    QAction* addTool(const DesignButton& tool);
    // Adds an independent on/off button, initially `on`.
    QAction* addToggle(const DesignButton& toggle, bool on = false);

    // The tool or toggle of that name; nullptr when there is none.
    QAction* action(const QString& name) const;
    QToolButton* button(const QString& name) const;

    // The state of the pressed tool.
    int tool() const;
    // Presses the tool of that state (without emitting toolChosen); false when no
    // tool stands for it.
    bool setTool(int state);
    bool isOn(const QString& toggle) const;
    // Sets a toggle without emitting toggled.
    void setOn(const QString& toggle, bool on);

signals:
    // The user picked a tool (by click or shortcut), also when it already was active.
    void toolChosen(int state);
    void toggled(const QString& name, bool on);

private:
    QAction* addButton(const DesignButton& b);

    QActionGroup* tools_;
};

}  // namespace qorvel::layout
