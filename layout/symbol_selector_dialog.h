#pragma once

#include "layout/element_font.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace qorvel::layout {

// "Symbol Selector": the characters 32 to 255 of a font in a grid, the font's
// button and a sample of the chosen character.
class TSymbolSelector : public QDialog {
    Q_OBJECT

public:
    static constexpr int kHelpTopic = 2012;
    TSymbolSelector(const ElementFont& font, QChar character, QWidget* parent = nullptr);
    ElementFont font() const { return font_; }
    QChar character() const;
    // Columns of the grid for a font size in points.
    static int columnsFor(int points);
    // The font button's caption: name, size with "pt ", and "Bold " or "Italic ".
    static QString fontCaption(const ElementFont& font);
    QTableWidget* grid() const { return grid_; }
    void setFont(const ElementFont& font);
    void selectCode(int code);

private:
    void fillGrid();
    void updateSample();

    ElementFont font_;
    int code_ = 32;
    QTableWidget* grid_;
    QPushButton* fontButton_;
    QLabel* sample_;
};

}  // namespace qorvel::layout
