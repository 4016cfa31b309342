#pragma once

class QPushButton;
class QWidget;

// The window's button captioned "Help"; nullptr when it has none.
QPushButton* helpButtonOf(QWidget* window);
