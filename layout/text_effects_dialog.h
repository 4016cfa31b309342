#pragma once

#include "layout/base_label.h"

#include <QDialog>

class QComboBox;

namespace qorvel::layout {

class ColorList;
class TGPLabel;

// "Text 3D Effects": direction, depth and colour of a text's shadow and highlight,
// and the text colour, with a sample that shows every change at once.
class TTextEffectsDialog : public QDialog {
    Q_OBJECT

public:
    explicit TTextEffectsDialog(const TextEffects& effects, QWidget* parent = nullptr);
    TextEffects effects() const;
    static constexpr int kHelpTopic = 2010;

private:
    void updateSample();

    TextEffects start_;
    QComboBox *shadowDirection_, *shadowDepth_, *highlightDirection_, *highlightDepth_;
    ColorList *shadowColor_, *highlightColor_, *fontColor_;
    TGPLabel* sample_;
};

}  // namespace qorvel::layout
