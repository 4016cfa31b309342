#include "multi_line_label.h"

#include "data/dialog_service.h"
#include "data/text_trim.h"
#include "layout/base_label.h"
#include "layout/element_canvas.h"
#include "layout/multi_line_text_dialog.h"
#include "layout/word_wrap.h"

#include <QFontMetricsF>
#include <QMenu>
#include <cmath>

namespace qorvel::layout {

TGMultiLineBaseLabel::TGMultiLineBaseLabel(QWidget* parent) : TGGraphicControl(parent) { resize(190, 33); }

void TGMultiLineBaseLabel::SetItems(const QStringList& items) {
    items_ = items;
    if (wordWrap_)
        wrapped_ = WrapToWidth(items_);
    update();
}

void TGMultiLineBaseLabel::SetShownLines(const QStringList& lines) {
    items_ = lines;
    wrapped_ = wordWrap_ ? WrapToWidth(lines) : QStringList();
}

void TGMultiLineBaseLabel::SetAlignment(TAlignment a) {
    alignment_ = a;
    update();
}

void TGMultiLineBaseLabel::SetFont(const ElementFont& font) {
    font_ = font;
    if (wordWrap_)
        Rewrap();
    update();
}

void TGMultiLineBaseLabel::SetWordWrap(bool on) {
    wordWrap_ = on;
    if (on)
        Rewrap();
    update();
}

QStringList TGMultiLineBaseLabel::WrapToWidth(const QStringList& lines) const {
    const TextCell cell = measureText(font_, Scale());
    return wrapLines(lines, Width(), [&cell](const QString& s) { return cell.width(s); });
}

void TGMultiLineBaseLabel::Rewrap() {
    if (!wordWrap_)
        return;
    wrapped_ = WrapToWidth(items_);
    update();
}

void TGMultiLineBaseLabel::FitToText() {
    const TextCell cell = measureText(font_, Scale());
    const QFontMetricsF fm(cell.font, layoutDevice());
    const double lineHeight = fm.boundingRect(QStringLiteral("XXX")).height();
    double widest = 0;
    for (const QString& line : Lines())
        widest = std::max(widest, fm.horizontalAdvance(line));
    SetBounds(Left(), Top(), std::max(Width(), int(std::ceil(widest))),
              int(std::lround(std::max<qsizetype>(1, Lines().size()) * lineHeight)));
}

void TGMultiLineBaseLabel::BoundsChanged() {
    if (wordWrap_ && Width() > 0)
        wrapped_ = WrapToWidth(items_);
    TGGraphicControl::BoundsChanged();
}

void TGMultiLineBaseLabel::ApplyFont(const ElementFont& font) {
    font_ = font;
    RefreshData();
    Rewrap();
    update();
    Changed();
}

void TGMultiLineBaseLabel::PaintOn(ElementCanvas& c) {
    QStringList lines = Lines();
    if (lines.isEmpty() || (lines.size() == 1 && TrimBoth(lines.first()).isEmpty())) {
        // The placeholder is for the designer's eyes only.
        if (!c.onScreen())
            return;
        lines = QStringList{Placeholder()};
    }
    c.setFont(font_, Scale(), 0);
    const double advance = c.lineAdvance();
    const double bottom = Height();
    double top = 0;
    for (const QString& line : lines) {
        if (top >= bottom)
            break;
        const QRectF band(0, top, Width(), std::min(top + advance, bottom) - top);
        const int w = int(c.textWidth(line));
        int x = 0;
        if (alignment_ == taRightJustify)
            x = Width() - w - 1;
        else if (alignment_ == taCenter)
            x = Width() / 2 - w / 2;
        c.text(band, QPointF(x, top), line, font_.color());
        top += advance;
    }
}

// --- Menu -----------------------------------------------------------------------------------------

void TGMultiLineBaseLabel::AddBlockItems(QMenu& m) {
    m.addSeparator();
    AddMenuItem(m, QStringLiteral("Font"), [this] { FontCommand(); });
    AddAlignmentMenu(m, [this](TAlignment a) { SetAlignment(a); });
    m.addSeparator();
}

void TGMultiLineBaseLabel::AddWordWrapItem(QMenu& m) {
    AddMenuItem(m, QStringLiteral("Word Wrap"), [this] { WordWrapCommand(); }, true);
}

void TGMultiLineBaseLabel::UpdateMenu() {
    CheckMenuItems({{"Left", alignment_ == taLeftJustify},
                    {"Center", alignment_ == taCenter},
                    {"Right", alignment_ == taRightJustify},
                    {"Word Wrap", wordWrap_}});
}

void TGMultiLineBaseLabel::FontCommand() {
    const std::optional<QFont> chosen = dialogs().chooseFont(font_.toQFont(font_.size(), nullptr));
    if (!chosen)
        return;
    font_ = ElementFont::fromQFont(*chosen, font_.color());
    RefreshData();
    Rewrap();
    update();
    Changed();
}

void TGMultiLineBaseLabel::WordWrapCommand() {
    SetWordWrap(!wordWrap_);
    Changed();
}

TGMultiLineLabel::TGMultiLineLabel(QWidget* parent) : TGMultiLineBaseLabel(parent) {}

void TGMultiLineLabel::BuildMenu(QMenu& m) {
    AddBlockItems(m);
    AddMenuItem(m, QStringLiteral("Text"), [this] { TextCommand(); });
    AddWordWrapItem(m);
}

void TGMultiLineLabel::TextCommand() {
    TMultiLineTextEditor dialog(Items(), Font());
    if (!dialogs().showWindow(dialog))
        return;
    SetItems(dialog.lines());
    Rewrap();
    update();
    Changed();
}

}  // namespace qorvel::layout
