#include "plain_label.h"

#include "data/dialog_service.h"
#include "layout/element_canvas.h"

#include <QMenu>

namespace qorvel::layout {

TGPLabel::TGPLabel(QWidget* parent) : TGBaseLabel(parent) {}

void TGPLabel::BuildMenu(QMenu& m) {
    AddTextItems(m);
    m.addSeparator();
    AddMenuItem(m, QStringLiteral("Text"), [this] { TextCommand(); });
    m.addSeparator();
    AddRotationMenu(m);
}

void TGPLabel::FontCommand() {
    TGBaseLabel::FontCommand();
    GrowToText();
}

void TGPLabel::TextCommand() {
    const std::optional<QString> text = dialogs().inputText(QStringLiteral("Text"), QStringLiteral("Enter Text"), Caption());
    if (!text)
        return;
    SetCaption(*text);
    GrowToText();
    update();
}

TGPageNumberLabel::TGPageNumberLabel(QWidget* parent) : TGBaseLabel(parent) {}

QString TGPageNumberLabel::CurrentCaption(const ElementCanvas& canvas) {
    return canvas.onScreen() ? QStringLiteral("##") : QString::number(canvas.pageNumber());
}

void TGPageNumberLabel::BuildMenu(QMenu& m) { AddTextItems(m); }

}  // namespace qorvel::layout
