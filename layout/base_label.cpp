#include "base_label.h"

#include "data/dialog_service.h"
#include "layout/base_panel.h"
#include "layout/element_canvas.h"
#include "layout/symbol_fonts.h"
#include "layout/text_effects_dialog.h"
#include "print/base_report.h"
#include "print/units.h"

#include <QActionGroup>
#include <QFontMetricsF>
#include <QMenu>
#include <cmath>

namespace qorvel::layout {

namespace {

// How far the shadow and the highlight copy lie from the text.
QPoint shadowOffset(TShadowDirection d, int depth) {
    switch (d) {
    case sdNone: return {0, 0};
    case sdRight: return {depth, 0};
    case sdLeft: return {-depth, 0};
    case sdDownRight: return {depth, depth};
    case sdDownLeft: return {-depth, depth};
    case sdDown: return {0, depth};
    }
    return {0, 0};
}

QPoint highlightOffset(THighlightDirection d, int depth) {
    switch (d) {
    case hdNone: return {0, 0};
    case hdright: return {depth, 0};
    case hdLeft: return {-depth, 0};
    case hdUpRight: return {depth, -depth};
    case hdUpLeft: return {-depth, -depth};
    case hdUp: return {0, -depth};
    }
    return {0, 0};
}

// Printed text may overhang its box a little to the left and top.
constexpr double kClipSlack = 0.03 * units::kLayoutPixelsPerInch;

QRectF clipOf(const TGBaseLabel::Box& b) {
    return QRectF(QPointF(b.left - kClipSlack, b.top - kClipSlack), QPointF(b.right, b.bottom));
}

}  // namespace

double TextCell::width(const QString& text) const {
    return QFontMetricsF(font, layoutDevice()).horizontalAdvance(text);
}

TextCell measureText(const ElementFont& f, double scale, const QString& sample) {
    const double points = scale == 1.0 ? f.size() : std::trunc(f.size() * scale);
    TextCell cell;
    cell.font = f.toQFont(points, layoutDevice());
    const DrawableText drawable = drawableText(f.name(), sample);
    if (drawable.family != f.name())
        cell.font.setFamily(drawable.family);
    const QFontMetricsF fm(cell.font, layoutDevice());
    const int ascent = int(std::lround(fm.ascent())), descent = int(std::lround(fm.descent()));
    cell.height = ascent + descent;
    cell.internal = std::max(0, cell.height - int(std::lround(units::toLayoutPixels(units::Points(points)).value)));
    cell.external = int(std::lround(std::max(0.0, fm.leading())));
    return cell;
}

TGBaseLabel::TGBaseLabel(QWidget* parent) : TGGraphicControl(parent) { resize(142, 33); }

// --- Properties ----------------------------------------------------------------------------------

void TGBaseLabel::SetAlignment(TAlignment a) {
    alignment_ = a;
    dirty_ = true;
    update();
}

void TGBaseLabel::SetDepthHighlight(int d) {
    depthHighlight_ = d;
    dirty_ = true;
    update();
}

void TGBaseLabel::SetDepthShadow(int d) {
    depthShadow_ = d;
    dirty_ = true;
    update();
}

void TGBaseLabel::SetDirectionHighlight(THighlightDirection d) {
    directionHighlight_ = d;
    dirty_ = true;
    update();
}

void TGBaseLabel::SetDirectionShadow(TShadowDirection d) {
    directionShadow_ = d;
    dirty_ = true;
    update();
}

void TGBaseLabel::SetcolorHighlight(ElementColor c) {
    colorHighlight_ = c;
    update();
}

void TGBaseLabel::SetcolorShadow(ElementColor c) {
    colorShadow_ = c;
    update();
}

void TGBaseLabel::SetAngle(int angle) {
    if (angle != 0 && angle != 90 && angle != 180 && angle != 270)
        return;
    angle_ = angle;
    if (angle != 0)
        alignment_ = taLeftJustify;
    const bool lying = angle == 0 || angle == 180;
    if ((lying && Height() > Width()) || (!lying && Width() > Height()))
        SetBounds(Left(), Top(), Height(), Width());
    dirty_ = true;
    update();
}

void TGBaseLabel::SetCaption(const QString& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    dirty_ = true;
    update();
    Changed();
}

void TGBaseLabel::SetShownCaption(const QString& caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    dirty_ = true;
}

void TGBaseLabel::SetFont(const ElementFont& font) {
    font_ = font;
    dirty_ = true;
    update();
}

void TGBaseLabel::SetTransparent(bool on) {
    transparent_ = on;
    update();
}

void TGBaseLabel::SetBackColor(ElementColor c) {
    backColor_ = c;
    update();
}

TextEffects TGBaseLabel::Effects() const {
    return TextEffects{directionShadow_, depthShadow_,    colorShadow_, directionHighlight_,
                       depthHighlight_,  colorHighlight_, font_};
}

void TGBaseLabel::SetEffects(const TextEffects& e) {
    font_ = e.font;
    depthShadow_ = e.shadowDepth;
    depthHighlight_ = e.highlightDepth;
    directionShadow_ = e.shadowDirection;
    directionHighlight_ = e.highlightDirection;
    colorShadow_ = e.shadowColor;
    colorHighlight_ = e.highlightColor;
    dirty_ = true;
    update();
}

// --- Layout --------------------------------------------------------------------------------------

void TGBaseLabel::EnsureLayout() {
    if (Width() < 5 || Height() < 5)
        dirty_ = true;
    if (!dirty_)
        return;
    const TextCell cell = measureText(font_, Scale(), caption_);
    const int L = cell.height + cell.internal + cell.external;
    const int W = int(std::lround(cell.width(drawableText(font_.name(), caption_ + QLatin1Char(' ')).text)));
    const QPoint s = shadowOffset(directionShadow_, depthShadow_);
    const QPoint h = highlightOffset(directionHighlight_, depthHighlight_);
    int ox = s.x() < 0 ? -s.x() : 0;
    if (h.x() < 0)
        ox = std::max(ox, -h.x());
    int oy = s.y() < 0 ? -s.y() : 0;
    if (h.y() < 0)
        oy = std::max(oy, -h.y());
    const int F = L + s.y() - h.y();

    int width = Width(), height = Height();
    if (angle_ == 0 || angle_ == 180) {
        if (angle_ == 180 && width > 2 * W)
            width = 2 * W;
        if (width <= 5)
            width = W;
        if (height > int(1.2 * F))
            height = int(1.2 * F);
        if (height < F)
            height = F;
    } else {
        if (height > int(1.2 * W))
            height = int(1.2 * W);
        if (height < 5)
            height = W;
        if (width > int(1.2 * F))
            width = int(1.2 * F);
        if (width < F)
            width = F;
    }
    dirty_ = false;
    if (width != Width() || height != Height()) {
        setGeometry(Left(), Top(), width, height);
        TGGraphicControl::BoundsChanged();
    }

    Box m;
    if (angle_ == 0 || angle_ == 180)
        m = Box{ox, oy, width, L + oy};
    else
        m = Box{oy, ox, L + oy, height - oy};
    auto moved = [](Box b, int dx, int dy) { return Box{b.left + dx, b.top + dy, b.right + dx, b.bottom + dy}; };
    if (angle_ == 90)
        m = moved(m, 0, height + m.top + h.x() - m.bottom - 1);
    else if (angle_ == 180)
        m = moved(m, width + m.left - m.right - s.y() - 1, 0);
    auto turned = [this](QPoint d) -> QPoint {
        switch (angle_) {
        case 90: return {d.y(), -d.x()};
        case 180: return {-d.x(), -d.y()};
        case 270: return {-d.y(), d.x()};
        }
        return d;
    };
    const QPoint st = turned(s), ht = turned(h);
    main_ = m;
    shadow_ = moved(m, st.x(), st.y());
    highlight_ = moved(m, ht.x(), ht.y());
    auto origin = [this](const Box& b) -> QPoint {
        switch (angle_) {
        case 90: return {b.left, b.bottom};
        case 180: return {b.right, b.bottom};
        case 270: return {b.right, b.top};
        }
        return {b.left, b.top};
    };
    mainOrigin_ = origin(main_);
    shadowOrigin_ = origin(shadow_);
    highlightOrigin_ = origin(highlight_);
    if (angle_ == 0) {
        int x = main_.left;
        if (alignment_ == taRightJustify)
            x = main_.right - W;
        else if (alignment_ == taCenter)
            x = (main_.right - main_.left) / 2 - W / 2;
        mainOrigin_.setX(x);
        highlightOrigin_.setX(x + h.x());
        shadowOrigin_.setX(x + s.x());
    }
}

void TGBaseLabel::GrowToText() {
    if (angle_ != 0)
        return;
    EnsureLayout();
    const TextCell cell = measureText(font_, Scale(), caption_);
    const int left = std::max({main_.left, shadow_.left, highlight_.left});
    const int top = std::max({main_.top, shadow_.top, highlight_.top});
    const int w = left + int(std::lround(cell.width(drawableText(font_.name(), caption_ + QStringLiteral("     ")).text)));
    const int h = top + cell.height;
    if (w > Width() || h > Height())
        SetBounds(Left(), Top(), std::max(Width(), w), std::max(Height(), h));
}

void TGBaseLabel::BoundsChanged() {
    TGGraphicControl::BoundsChanged();
    dirty_ = true;
    if (Width() <= 0 || Height() <= 0)
        SetBounds(Left(), Top(), std::max(Width(), 1), std::max(Height(), 1));
}

// --- Drawing -------------------------------------------------------------------------------------

void TGBaseLabel::PaintOn(ElementCanvas& c) {
    SetShownCaption(CurrentCaption(c));
    EnsureLayout();
    if (!transparent_)
        c.fillBackground(size(), backColor_);
    c.setFont(font_, Scale(), angle_);
    // Paper shows a shadow or highlight only with a depth and a direction. The screen
    // draws every copy that lies apart from the text; one lying exactly under it would
    // only tint the smoothed edges of the letters.
    const bool shadowPrinted = depthShadow_ > 0 && directionShadow_ != sdNone;
    const bool highlightPrinted = depthHighlight_ > 0 && directionHighlight_ != hdNone;
    if (c.onScreen() ? shadowOrigin_ != mainOrigin_ : shadowPrinted)
        c.text(clipOf(shadow_), shadowOrigin_, caption_, colorShadow_);
    if (c.onScreen() ? highlightOrigin_ != mainOrigin_ : highlightPrinted)
        c.text(clipOf(highlight_), highlightOrigin_, caption_, colorHighlight_);
    c.text(clipOf(main_), mainOrigin_, caption_, font_.color());
}

void TGBaseLabel::PrintTo(print::TBaseReport& report, double x, double y) {
    dirty_ = true;
    TGGraphicControl::PrintTo(report, x, y);
    report.SetFontRotation(0);
}

// --- Menu ---------------------------------------------------------------------------------------

void TGBaseLabel::AddFontItem(QMenu& m) { AddMenuItem(m, QStringLiteral("Font"), [this] { FontCommand(); }); }

void TGBaseLabel::AddEffectsItem(QMenu& m) {
    AddMenuItem(m, QStringLiteral("3D Effects"), [this] { TextEffectsCommand(); });
}

void TGBaseLabel::AddTextItems(QMenu& m) {
    m.addSeparator();
    AddFontItem(m);
    AddEffectsItem(m);
    AddAlignmentMenu(m, [this](TAlignment a) { SetAlignment(a); });
    m.addSeparator();
    AddBackgroundItems(m);
}

void TGBaseLabel::AddBackgroundItems(QMenu& m) {
    AddMenuItem(m, QStringLiteral("Background Color"), [this] { BackgroundColorCommand(); });
    AddMenuItem(m, QStringLiteral("Transparent"), [this] {
        SetTransparent(!transparent_);
        Changed();
    }, true);
}

void TGBaseLabel::AddRotationMenu(QMenu& m) {
    QMenu* sub = m.addMenu(QStringLiteral("Rotation"));
    const struct {
        const char* text;
        int angle;
    } items[] = {{"No Rotation", 0}, {"90 Degrees", 90}, {"180 Degrees", 180}, {"270 Degrees", 270}};
    for (const auto& item : items) {
        AddMenuItem(*sub, QString::fromLatin1(item.text), [this, a = item.angle] {
            SetAngle(a);
            Changed();
        }, true);
    }
}

void TGBaseLabel::UpdateMenu() {
    CheckMenuItems({{"Left", alignment_ == taLeftJustify},
                    {"Center", alignment_ == taCenter},
                    {"Right", alignment_ == taRightJustify},
                    {"Transparent", transparent_},
                    {"No Rotation", angle_ == 0},
                    {"90 Degrees", angle_ == 90},
                    {"180 Degrees", angle_ == 180},
                    {"270 Degrees", angle_ == 270}});
}

void TGBaseLabel::ApplyFont(const ElementFont& font) {
    font_ = font;
    dirty_ = true;
    update();
    Changed();
}

void TGBaseLabel::FontCommand() {
    const std::optional<QFont> chosen = dialogs().chooseFont(font_.toQFont(font_.size(), nullptr));
    if (!chosen)
        return;
    font_ = ElementFont::fromQFont(*chosen, font_.color());
    dirty_ = true;
    update();
    Changed();
}

void TGBaseLabel::TextEffectsCommand() {
    TTextEffectsDialog dialog(Effects());
    if (!dialogs().showWindow(dialog))
        return;
    SetEffects(dialog.effects());
    Changed();
}

void TGBaseLabel::BackgroundColorCommand() {
    if (!ChooseColor(backColor_))
        return;
    transparent_ = false;
    update();
    Changed();
}

}  // namespace qorvel::layout
