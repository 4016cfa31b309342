#pragma once

#include "layout/element_color.h"
#include "layout/element_font.h"
#include "layout/element_types.h"
#include "layout/graphic_control.h"

namespace qorvel::layout {

// What the "Text 3D Effects" window edits.
struct TextEffects {
    TShadowDirection shadowDirection = sdDownRight;
    int shadowDepth = 0;
    ElementColor shadowColor = kGray;
    THighlightDirection highlightDirection = hdUpLeft;
    int highlightDepth = 0;
    ElementColor highlightColor = kAqua;
    ElementFont font;
};

// A single line of text, turned by 0, 90, 180 or 270 degrees, with a shadow and a
// highlight copy for a raised look. The element fits its thickness to the text.
class TGBaseLabel : public TGGraphicControl {
    Q_OBJECT
    Q_PROPERTY(qorvel::layout::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(int DepthHighlight READ DepthHighlight WRITE SetDepthHighlight)
    Q_PROPERTY(int DepthShadow READ DepthShadow WRITE SetDepthShadow)
    Q_PROPERTY(qorvel::layout::THighlightDirection DirectionHighlight READ DirectionHighlight WRITE SetDirectionHighlight)
    Q_PROPERTY(qorvel::layout::TShadowDirection DirectionShadow READ DirectionShadow WRITE SetDirectionShadow)
    Q_PROPERTY(qorvel::layout::ElementColor colorHighlight READ colorHighlight WRITE SetcolorHighlight)
    Q_PROPERTY(qorvel::layout::ElementColor colorShadow READ colorShadow WRITE SetcolorShadow)
    Q_PROPERTY(int Angle READ Angle WRITE SetAngle)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(qorvel::layout::ElementFont Font READ Font WRITE SetFont)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(qorvel::layout::ElementColor BackColor READ BackColor WRITE SetBackColor)
    Q_CLASSINFO("default:Alignment", "taLeftJustify")
    Q_CLASSINFO("default:DepthHighlight", "0")
    Q_CLASSINFO("default:DepthShadow", "0")
    Q_CLASSINFO("default:DirectionHighlight", "hdUpLeft")
    Q_CLASSINFO("default:DirectionShadow", "sdDownRight")
    Q_CLASSINFO("default:colorHighlight", "16776960")
    Q_CLASSINFO("default:colorShadow", "8421504")
    Q_CLASSINFO("default:Angle", "0")

public:
    Q_INVOKABLE explicit TGBaseLabel(QWidget* parent = nullptr);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    int DepthHighlight() const { return depthHighlight_; }
    void SetDepthHighlight(int d);
    int DepthShadow() const { return depthShadow_; }
    void SetDepthShadow(int d);
    THighlightDirection DirectionHighlight() const { return directionHighlight_; }
    void SetDirectionHighlight(THighlightDirection d);
    TShadowDirection DirectionShadow() const { return directionShadow_; }
    void SetDirectionShadow(TShadowDirection d);
    ElementColor colorHighlight() const { return colorHighlight_; }
    void SetcolorHighlight(ElementColor c);
    ElementColor colorShadow() const { return colorShadow_; }
    void SetcolorShadow(ElementColor c);
    int Angle() const { return angle_; }
    // 0, 90, 180 or 270; anything else is ignored.
    void SetAngle(int angle);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    const ElementFont& Font() const { return font_; }
    void SetFont(const ElementFont& font);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);
    ElementColor BackColor() const { return backColor_; }
    void SetBackColor(ElementColor c);

    TextEffects Effects() const;
    void SetEffects(const TextEffects& e);

    // The text layout (runs when something changed; may resize the element).
    struct Box {
        int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom excluded
        QRectF rect() const { return QRectF(left, top, right - left, bottom - top); }
    };
    void EnsureLayout();
    void MarkDirty() { dirty_ = true; }
    Box MainBox() const { return main_; }
    Box ShadowBox() const { return shadow_; }
    Box HighlightBox() const { return highlight_; }
    QPoint MainOrigin() const { return mainOrigin_; }
    QPoint ShadowOrigin() const { return shadowOrigin_; }
    QPoint HighlightOrigin() const { return highlightOrigin_; }
    // Widens and heightens an unrotated element until its text fits; never shrinks it.
    void GrowToText();

    void BoundsChanged() override;
    void UpdateMenu() override;
    void ApplyFont(const ElementFont& font) override;
    void PrintTo(print::TBaseReport& report, double x, double y) override;
    void PaintOn(ElementCanvas& canvas) override;

    // The menu commands.
    virtual void FontCommand();
    void TextEffectsCommand();
    void BackgroundColorCommand();

protected:
    // The text to draw now (counters, dates and page numbers make theirs).
    virtual QString CurrentCaption(const ElementCanvas&) { return caption_; }
    // Sets the caption without the change notification (computed captions).
    void SetShownCaption(const QString& caption);
    // "-", "Font", "3D Effects", "Alignment", "-", "Background Color", "Transparent":
    // the items most text kinds begin with.
    void AddTextItems(QMenu& menu);
    void AddFontItem(QMenu& menu);
    void AddEffectsItem(QMenu& menu);
    void AddBackgroundItems(QMenu& menu);
    void AddRotationMenu(QMenu& menu);

private:
    TAlignment alignment_ = taLeftJustify;
    int depthHighlight_ = 0, depthShadow_ = 0;
    THighlightDirection directionHighlight_ = hdUpLeft;
    TShadowDirection directionShadow_ = sdDownRight;
    ElementColor colorHighlight_ = kAqua, colorShadow_ = kGray;
    int angle_ = 0;
    QString caption_ = QStringLiteral("Text");
    ElementFont font_;
    bool transparent_ = true;
    ElementColor backColor_ = kWhite;

    bool dirty_ = true;
    Box main_, shadow_, highlight_;
    QPoint mainOrigin_, shadowOrigin_, highlightOrigin_;
};

// Text metrics of a font in layout pixels at a zoom, rounded as text cells are.
struct TextCell {
    int height = 0;    // ascent + descent
    int internal = 0;  // room above the characters inside the cell
    int external = 0;  // gap between lines
    double width(const QString& text) const;
    QFont font;
};
TextCell measureText(const ElementFont& font, double scale, const QString& sample = {});

}  // namespace qorvel::layout
