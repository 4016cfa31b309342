#pragma once

#include "layout/base_label.h"

namespace qorvel::layout {

// Text the user types.
class TGPLabel : public TGBaseLabel {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TGPLabel(QWidget* parent = nullptr);
    void FontCommand() override;
    // "Text": asks for the caption and grows the element to it.
    void TextCommand();

protected:
    void BuildMenu(QMenu& menu) override;
};

// The number of the page being printed ("##" on the design surface).
class TGPageNumberLabel : public TGBaseLabel {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TGPageNumberLabel(QWidget* parent = nullptr);

protected:
    QString CurrentCaption(const ElementCanvas& canvas) override;
    void BuildMenu(QMenu& menu) override;
};

}  // namespace qorvel::layout
