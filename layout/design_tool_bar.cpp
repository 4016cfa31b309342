#include "layout/design_tool_bar.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QToolButton>

namespace qorvel::layout {

QString designIconPath(DesignIcon icon) {
    static const char* const names[] = {
        "pointer", "text", "multi-line-text", "counter", "symbol", "rectangle", "ellipse",
        "round-rectangle", "line", "clip-art", "postnet", "fim", "intelligent-mail", "database-field",
        "memo-field", "mailing-address", "show-grid", "snap-to-grid", "show-art", "field-names", "date-time",
        "page-number", "printer-margins", "postal-template"};
    return QStringLiteral(":/design-tools/%1.svg").arg(QLatin1String(names[static_cast<int>(icon)]));
}

DesignToolBar::DesignToolBar(QWidget* parent) : QToolBar(parent), tools_(new QActionGroup(this)) {
    setIconSize(QSize(24, 24));
    setFloatable(false);
    setMovable(false);
    tools_->setExclusive(true);
    // Shown when the window is too narrow for every button.
    if (auto* more = findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setWhatsThis(QStringLiteral("Shows the tools that do not fit beside the others."));
}

QAction* DesignToolBar::addButton(const DesignButton& b) {
    auto* a = addAction(QIcon(designIconPath(b.icon)), b.hint);
    a->setObjectName(b.name);
    a->setCheckable(true);
    a->setWhatsThis(b.whatsThis);
    // Keys a user knows from the tooltip are only useful when the tooltip says them.
    QString tip = b.hint;
    tip.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!b.shortcut.isEmpty()) {
        a->setShortcut(b.shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
        tip += QStringLiteral(" (%1)").arg(b.shortcut.toString(QKeySequence::NativeText));
    }
    a->setToolTip(tip);
    if (QToolButton* w = button(b.name)) {
        w->setObjectName(b.name);
        w->setWhatsThis(b.whatsThis);
        w->setAccessibleName(b.hint);
    }
    return a;
}

QAction* DesignToolBar::addTool(const DesignButton& tool) {
    QAction* a = addButton(tool);
    a->setData(tool.state);
    const bool first = tools_->actions().isEmpty();
    tools_->addAction(a);
    if (first)
        a->setChecked(true);
    // triggered, not toggled: picking the active tool again still tells the screen,
    // and setTool() presses a button without a signal.
    connect(a, &QAction::triggered, this, [this, a] {
        a->setChecked(true);
        emit toolChosen(a->data().toInt());
    });
    return a;
}

QAction* DesignToolBar::addToggle(const DesignButton& toggle, bool on) {
    QAction* a = addButton(toggle);
    a->setChecked(on);
    connect(a, &QAction::triggered, this, [this, a](bool checked) { emit toggled(a->objectName(), checked); });
    return a;
}

QAction* DesignToolBar::action(const QString& name) const {
    for (QAction* a : actions())
        if (a->objectName() == name)
            return a;
    return nullptr;
}

QToolButton* DesignToolBar::button(const QString& name) const {
    QAction* a = action(name);
    return a ? qobject_cast<QToolButton*>(widgetForAction(a)) : nullptr;
}

int DesignToolBar::tool() const {
    QAction* a = tools_->checkedAction();
    return a ? a->data().toInt() : 0;
}

bool DesignToolBar::setTool(int state) {
    for (QAction* a : tools_->actions())
        if (a->data().toInt() == state) {
            a->setChecked(true);
            return true;
        }
    return false;
}

bool DesignToolBar::isOn(const QString& toggle) const {
    QAction* a = action(toggle);
    return a && a->isChecked();
}

void DesignToolBar::setOn(const QString& toggle, bool on) {
    if (QAction* a = action(toggle))
        a->setChecked(on);
}

}  // namespace qorvel::layout
