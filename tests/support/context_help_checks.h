#pragma once

#include <QStringList>

class QPushButton;
class QWidget;

// Controls a user can point at whose "What's this?" text is empty. Parts that Qt
// builds inside a control (a tab bar's scroll buttons, a text box's viewport, the
// menu bar's overflow button) pass the question on to it, so only controls count.
QStringList withoutWhatsThis(QWidget* window);

// The window's button captioned "Help"; nullptr when it has none.
QPushButton* helpButtonOf(QWidget* window);
