#pragma once

#include "layout/element_font.h"
#include "layout/element_types.h"
#include "layout/graphic_control.h"

#include <QStringList>

namespace qorvel::layout {

// Lines of text, left, centred or right aligned, optionally wrapped to the width.
class TGMultiLineBaseLabel : public TGGraphicControl {
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ Items WRITE SetItems)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(qorvel::layout::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(qorvel::layout::ElementFont Font READ Font WRITE SetFont)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_CLASSINFO("default:Alignment", "taLeftJustify")
    Q_CLASSINFO("default:WordWrap", "false")

public:
    Q_INVOKABLE explicit TGMultiLineBaseLabel(QWidget* parent = nullptr);

    QStringList Items() const { return items_; }
    void SetItems(const QStringList& items);
    // Stored for old layouts; it changes nothing.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on) { autoSize_ = on; }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    const ElementFont& Font() const { return font_; }
    void SetFont(const ElementFont& font);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on);

    // The lines drawn: the wrapped ones while WordWrap is on, else Items.
    QStringList Lines() const { return wordWrap_ ? wrapped_ : items_; }
    // What shows on screen when there is nothing to show.
    QString Placeholder() const {
        return memo_ ? QStringLiteral("<blank memo>") : QStringLiteral("<blank>");
    }
    // Height: the lines times the height of "XXX"; width: at least the widest line.
    void FitToText();
    // Breaks Items at the element's width (the memo element reads its memo again).
    virtual void Rewrap();

    void BoundsChanged() override;
    void UpdateMenu() override;
    void ApplyFont(const ElementFont& font) override;
    void PaintOn(ElementCanvas& canvas) override;
    void FontCommand();
    void WordWrapCommand();

protected:
    // "-", "Font", "Alignment", "-": the items every text block begins with.
    void AddBlockItems(QMenu& menu);
    void AddWordWrapItem(QMenu& menu);
    void SetMemoMarker() { memo_ = true; }
    // Sets the lines shown without the change notification (data elements).
    void SetShownLines(const QStringList& lines);
    QStringList WrapToWidth(const QStringList& lines) const;

private:
    QStringList items_, wrapped_;
    bool autoSize_ = false;
    TAlignment alignment_ = taLeftJustify;
    ElementFont font_;
    bool wordWrap_ = false;
    bool memo_ = false;
    QSize wrappedFor_;
};

// Lines the user types.
class TGMultiLineLabel : public TGMultiLineBaseLabel {
    Q_OBJECT

public:
    Q_INVOKABLE explicit TGMultiLineLabel(QWidget* parent = nullptr);
    // "Text": the "Multi-line Text Editor" window.
    void TextCommand();

protected:
    void BuildMenu(QMenu& menu) override;
};

}  // namespace qorvel::layout
