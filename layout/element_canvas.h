#pragma once

#include "layout/element_font.h"

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

namespace qorvel::print {
class TBaseReport;
}

namespace qorvel::layout {

// What an element draws on: the design surface or a report canvas (the printer or
// the preview's recording). Each element kind has one paint routine that draws
// through this, in pixels from the element's top-left corner, so the design view
// and the paper agree; the few things that differ on purpose ask onScreen().
class ElementCanvas {
public:
    virtual ~ElementCanvas() = default;

    virtual bool onScreen() const = 0;
    // The surface shows the record being printed (no placeholders).
    bool printing() const { return printing_; }
    // The page being drawn; 0 on screen.
    virtual int pageNumber() const { return 0; }

    // The element's background in a solid colour.
    virtual void fillBackground(QSize elementSize, ElementColor color) = 0;
    // Font for the text that follows: the screen draws it at the element's zoom
    // (trunc(size × scale) points), paper at its own size. angle: 0, 90, 180, 270.
    virtual void setFont(const ElementFont& font, double scale, int angle) = 0;
    // Text whose top-left corner (in the text's own direction) is at `origin`,
    // clipped to `clip`.
    virtual void text(const QRectF& clip, QPointF origin, const QString& text, ElementColor color) = 0;
    // Width of a text in the current font, and how far one line of a text block
    // moves the next one down.
    virtual double textWidth(const QString& text) const = 0;
    virtual double lineAdvance() const = 0;

protected:
    explicit ElementCanvas(bool printing) : printing_(printing) {}

private:
    bool printing_;
};

// The design surface: a painter on the element's own pixels.
class ScreenCanvas final : public ElementCanvas {
public:
    ScreenCanvas(QPainter& painter, bool printing) : ElementCanvas(printing), painter_(painter) {}

    bool onScreen() const override { return true; }
    void fillBackground(QSize elementSize, ElementColor color) override;
    void setFont(const ElementFont& font, double scale, int angle) override;
    void text(const QRectF& clip, QPointF origin, const QString& text, ElementColor color) override;
    double textWidth(const QString& text) const override;
    double lineAdvance() const override;

private:
    QPainter& painter_;
    ElementFont font_;
    QFont qfont_;
    double points_ = 10;
    int angle_ = 0;
};

// A report canvas: element pixels become inches from the element origin (x, y) at
// 96 pixels to the inch, and fonts are drawn at their size in points.
class ReportCanvas final : public ElementCanvas {
public:
    // (x, y): the origin of the layout in inches; (left, top): the element's place on it.
    ReportCanvas(print::TBaseReport& report, double x, double y, QPoint elementPos, bool printing);

    bool onScreen() const override { return false; }
    int pageNumber() const override;
    void fillBackground(QSize elementSize, ElementColor color) override;
    void setFont(const ElementFont& font, double scale, int angle) override;
    void text(const QRectF& clip, QPointF origin, const QString& text, ElementColor color) override;
    double textWidth(const QString& text) const override;
    double lineAdvance() const override;

    print::TBaseReport& report() { return report_; }
    double inchX(double px) const;
    double inchY(double py) const;

private:
    print::TBaseReport& report_;
    double x_, y_;
    QPoint pos_;
    ElementFont font_;
};

}  // namespace qorvel::layout
