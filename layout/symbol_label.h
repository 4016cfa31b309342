#pragma once

#include "layout/base_label.h"

namespace qorvel::layout {

// One character of a symbol font; the element fits itself to the character.
class TGSymbolLabel : public TGBaseLabel {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TGSymbolLabel(QWidget* parent = nullptr);

    void BoundsChanged() override;
    // The surface "Font" command leaves symbols as they are.
    void ApplyFont(const ElementFont&) override {}
    // "Symbol Selector": choose the font and the character.
    void SymbolSelectorCommand();
    // Width and height 1.1 times the character's, in the font at the element's zoom.
    void FitToSymbol();

protected:
    void BuildMenu(QMenu& menu) override;

private:
    bool fitting_ = false;
};

}  // namespace qorvel::layout
