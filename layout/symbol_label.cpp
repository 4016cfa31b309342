#include "symbol_label.h"

#include "data/dialog_service.h"
#include "layout/base_panel.h"
#include "layout/symbol_fonts.h"
#include "layout/symbol_selector_dialog.h"

#include <QMenu>

namespace qorvel::layout {

TGSymbolLabel::TGSymbolLabel(QWidget* parent) : TGBaseLabel(parent) {
    SetFont(ElementFont(QStringLiteral("WingDings"), 24));
    SetShownCaption(QStringLiteral("["));
}

void TGSymbolLabel::BuildMenu(QMenu& m) {
    m.addSeparator();
    AddEffectsItem(m);
    m.addSeparator();
    AddBackgroundItems(m);
    m.addSeparator();
    AddMenuItem(m, QStringLiteral("Symbol Selector"), [this] { SymbolSelectorCommand(); });
}

void TGSymbolLabel::FitToSymbol() {
    const TextCell cell = measureText(Font(), Scale(), Caption());
    const QString drawn = drawableText(Font().name(), Caption()).text;
    const int w = int(1.1 * cell.width(drawn)), h = int(1.1 * cell.height);
    if (w == Width() && h == Height())
        return;
    fitting_ = true;
    SetBounds(Left(), Top(), w, h);
    fitting_ = false;
    if (TGBasePanel* s = Surface())
        s->RefitFrameLater();
}

void TGSymbolLabel::BoundsChanged() {
    TGBaseLabel::BoundsChanged();
    if (!fitting_ && !Reading())
        FitToSymbol();
}

void TGSymbolLabel::SymbolSelectorCommand() {
    const QString caption = Caption();
    TSymbolSelector dialog(Font(), caption.isEmpty() ? QChar(' ') : caption.at(0));
    if (!dialogs().showWindow(dialog))
        return;
    SetFont(dialog.font());
    SetCaption(QString(dialog.character()));
    FitToSymbol();
}

}  // namespace qorvel::layout
