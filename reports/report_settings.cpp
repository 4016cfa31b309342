#include "reports/report_settings.h"

#include "layout/layout_stream.h"
#include "print/units.h"

#include <algorithm>
#include <cstdlib>

namespace qorvel::reports {

using engine::Status;
using layout::ElementListReader;
using layout::ElementListWriter;
using layout::LayoutValue;

namespace {

constexpr int kPixelsPerInch = int(units::kLayoutPixelsPerInch);
// Nothing a printer takes is larger; a bigger value is damage, not a page.
constexpr int kMaxMils = 100 * 1000;

// Reads the settings values one after another, each of the type the file must have.
class ValueReader {
public:
    explicit ValueReader(ElementListReader& r) : r_(r) {}

    Status integer(int& out) {
        LayoutValue v;
        if (Status st = next(v); !st)
            return st;
        if (!v.isInteger())
            return damaged();
        out = v.integer;
        return Status::Ok();
    }
    // A length in thousandths of an inch, turned into pixels.
    Status length(int& out) {
        int mils = 0;
        if (Status st = integer(mils); !st)
            return st;
        if (mils < 0 || mils > kMaxMils)
            return damaged();
        out = milsToPixels(mils);
        return Status::Ok();
    }
    Status boolean(bool& out) {
        LayoutValue v;
        if (Status st = next(v); !st)
            return st;
        if (!v.isBool())
            return damaged();
        out = v.type == layout::ValueType::True;
        return Status::Ok();
    }
    Status text(QString& out) {
        LayoutValue v;
        if (Status st = next(v); !st)
            return st;
        if (!v.isString())
            return damaged();
        out = v.text;
        return Status::Ok();
    }

private:
    Status next(LayoutValue& v) {
        ++index_;
        engine::Result<bool> end = r_.atListEnd();
        if (!end)
            return end.status();
        if (*end)  // the list ends before the settings do
            return Status::Error(layout::kInvalidStreamFormat);
        return r_.value(v);
    }
    Status damaged() const {
        return Status::Error(std::string(layout::kInvalidPropertyValue) + " (report setting " + std::to_string(index_) +
                             ")");
    }
    ElementListReader& r_;
    int index_ = 0;
};

}  // namespace

int pixelsToMils(int pixels) { return pixels * 1000 / kPixelsPerInch; }
// Rounded, so that a length written by pixelsToMils comes back unchanged.
int milsToPixels(int mils) { return (mils * kPixelsPerInch + 500) / 1000; }
int inchesToPixels(double inches) { return int(units::toLayoutPixels(units::Inches(inches)).value); }
double pixelsToInches(int pixels) { return units::toInches(units::LayoutPixels(pixels)).value; }

ReportSettings ReportSettings::newReport() {
    ReportSettings s;
    s.pageWidth = inchesToPixels(8.5);
    s.pageHeight = inchesToPixels(11);
    s.leftMargin = s.topMargin = s.rightMargin = s.bottomMargin = inchesToPixels(0.5);
    s.headerHeight = s.detailHeight = s.footerHeight = 33;
    return s;
}

Status ReportSettings::write(ElementListWriter& w) const {
    for (int px : {pageWidth, pageHeight, leftMargin, topMargin, rightMargin, bottomMargin, headerHeight, detailHeight,
                   footerHeight})
        if (Status st = w.value(LayoutValue::fromInteger(pixelsToMils(px))); !st)
            return st;
    for (bool b : {useHeader, useDetail, useMemo, useFooter})
        (void)w.value(LayoutValue::fromBool(b));
    if (Status st = w.value(LayoutValue::fromString(memoFontName)); !st)
        return st;
    (void)w.value(LayoutValue::fromInteger(memoFontSize));
    (void)w.value(LayoutValue::fromBool(memoBold));
    (void)w.value(LayoutValue::fromBool(memoItalic));
    (void)w.value(LayoutValue::fromInteger(memoAlignment));
    if (Status st = w.value(LayoutValue::fromString(defaultFontName)); !st)
        return st;
    (void)w.value(LayoutValue::fromInteger(defaultFontSize));
    (void)w.value(LayoutValue::fromBool(defaultBold));
    (void)w.value(LayoutValue::fromBool(defaultItalic));
    for (const BandDecoration& d : decorations) {
        for (bool b : {d.left, d.top, d.right, d.bottom})
            (void)w.value(LayoutValue::fromBool(b));
        (void)w.value(LayoutValue::fromInteger(d.lineWidth));
        (void)w.value(LayoutValue::fromInteger(d.shadePercent));
        (void)w.value(LayoutValue::fromInteger(d.shadeColor.value()));
    }
    return Status::Ok();
}

Status ReportSettings::read(ElementListReader& r) {
    ReportSettings s;
    ValueReader v(r);
    for (int* px : {&s.pageWidth, &s.pageHeight, &s.leftMargin, &s.topMargin, &s.rightMargin, &s.bottomMargin,
                    &s.headerHeight, &s.detailHeight, &s.footerHeight})
        if (Status st = v.length(*px); !st)
            return st;
    for (bool* b : {&s.useHeader, &s.useDetail, &s.useMemo, &s.useFooter})
        if (Status st = v.boolean(*b); !st)
            return st;
    Status st = v.text(s.memoFontName);
    st = st ? v.integer(s.memoFontSize) : st;
    st = st ? v.boolean(s.memoBold) : st;
    st = st ? v.boolean(s.memoItalic) : st;
    st = st ? v.integer(s.memoAlignment) : st;
    st = st ? v.text(s.defaultFontName) : st;
    st = st ? v.integer(s.defaultFontSize) : st;
    st = st ? v.boolean(s.defaultBold) : st;
    st = st ? v.boolean(s.defaultItalic) : st;
    for (BandDecoration& d : s.decorations) {
        for (bool* b : {&d.left, &d.top, &d.right, &d.bottom})
            st = st ? v.boolean(*b) : st;
        int color = 0;
        st = st ? v.integer(d.lineWidth) : st;
        st = st ? v.integer(d.shadePercent) : st;
        st = st ? v.integer(color) : st;
        d.shadeColor = layout::ElementColor(color);
        // Out-of-range decorations draw as the nearest ones the layout dialog offers.
        d.lineWidth = std::clamp(d.lineWidth, 1, 3);
        d.shadePercent = std::clamp(d.shadePercent, 0, 100);
    }
    if (!st)
        return st;
    s.memoAlignment = std::clamp(s.memoAlignment, 0, 2);
    if (s.memoFontSize <= 0 || s.memoFontSize > 1000 || s.defaultFontSize <= 0 || s.defaultFontSize > 1000 ||
        s.pageWidth <= 0 || s.pageHeight <= 0)
        return Status::Error(layout::kInvalidPropertyValue);
    *this = s;
    return Status::Ok();
}

QString ReportPaper::caption() const {
    const QString size = kind == Kind::Letter ? QStringLiteral("Letter Size") : kind == Kind::A4 ? QStringLiteral("A4 Size")
                                                                                                 : QStringLiteral("Custom Size");
    return size + (landscape ? QStringLiteral(", Landscape") : QStringLiteral(", Portrait"));
}

ReportPaper reportPaper(const ReportSettings& s) {
    struct Known {
        ReportPaper::Kind kind;
        double shortSide, longSide;
    };
    const Known known[] = {{ReportPaper::Kind::Letter, 8.5, 11}, {ReportPaper::Kind::A4, 8.27, 11.68}};
    auto near = [](int pixels, double inches) { return std::abs(pixels - inchesToPixels(inches)) <= 1; };
    for (const Known& k : known) {
        if (near(s.pageWidth, k.shortSide) && near(s.pageHeight, k.longSide))
            return ReportPaper{k.kind, false, k.shortSide, k.longSide};
        if (near(s.pageWidth, k.longSide) && near(s.pageHeight, k.shortSide))
            return ReportPaper{k.kind, true, k.longSide, k.shortSide};
    }
    return ReportPaper{ReportPaper::Kind::Custom, s.pageWidth > s.pageHeight, pixelsToInches(s.pageWidth),
                       pixelsToInches(s.pageHeight)};
}

}  // namespace qorvel::reports
