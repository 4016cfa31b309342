#pragma once

#include <QStringList>

class QWidget;

// Controls a user can point at whose "What's this?" text is empty, by class and name
// (or caption). Parts that Qt builds inside a control (a tab bar's scroll buttons, a
// text box's viewport, a spin box's text box, the menu bar's overflow button) pass the question on to it, so
// only controls count.
QStringList withoutWhatsThis(QWidget* window);
