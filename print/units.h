#pragma once

#include <algorithm>
#include <cmath>

// Lengths as types: a number says which unit it is in, and the one conversion
// between two units lives here. Layouts are measured in pixels of 96 to the inch on
// every machine, so a layout file means the same size on any screen.
namespace qorvel::units {

inline constexpr double kLayoutPixelsPerInch = 96;
inline constexpr double kPointsPerInch = 72;
inline constexpr double kTwipsPerInch = 1440;
inline constexpr double kMilsPerInch = 1000;

template <typename Tag>
struct Length {
    double value = 0;
    constexpr Length() = default;
    constexpr explicit Length(double v) : value(v) {}
    constexpr Length operator+(Length o) const { return Length(value + o.value); }
    constexpr Length operator-(Length o) const { return Length(value - o.value); }
    constexpr Length operator*(double f) const { return Length(value * f); }
    constexpr Length operator/(double f) const { return Length(value / f); }
    constexpr auto operator<=>(const Length&) const = default;
};

using Inches = Length<struct InchTag>;
using Points = Length<struct PointTag>;  // 1/72 inch: font sizes
using Twips = Length<struct TwipTag>;    // 1/1440 inch
using Mils = Length<struct MilTag>;      // 1/1000 inch
// A layout length: pixels at zoom 1, 96 to the inch. Element positions in layout
// files and on paper are these.
using LayoutPixels = Length<struct LayoutPixelTag>;
// Pixels of a design surface at its current zoom.
using SurfacePixels = Length<struct SurfacePixelTag>;
// Pixels of an output device at its own resolution.
using DevicePixels = Length<struct DevicePixelTag>;

constexpr Inches toInches(LayoutPixels p) { return Inches(p.value / kLayoutPixelsPerInch); }
constexpr Inches toInches(Points p) { return Inches(p.value / kPointsPerInch); }
constexpr Inches toInches(Twips t) { return Inches(t.value / kTwipsPerInch); }
constexpr Inches toInches(Mils m) { return Inches(m.value / kMilsPerInch); }
constexpr Inches toInches(DevicePixels p, double dpi) { return Inches(p.value / dpi); }

constexpr LayoutPixels toLayoutPixels(Inches i) { return LayoutPixels(i.value * kLayoutPixelsPerInch); }
constexpr LayoutPixels toLayoutPixels(Points p) { return toLayoutPixels(toInches(p)); }
constexpr Points toPoints(Inches i) { return Points(i.value * kPointsPerInch); }
constexpr Points toPoints(LayoutPixels p) { return toPoints(toInches(p)); }
constexpr Twips toTwips(Inches i) { return Twips(i.value * kTwipsPerInch); }
constexpr Mils toMils(Inches i) { return Mils(i.value * kMilsPerInch); }
constexpr DevicePixels toDevicePixels(Inches i, double dpi) { return DevicePixels(i.value * dpi); }

// Zoom: a surface shows layout pixels multiplied by its scale.
constexpr SurfacePixels toSurfacePixels(LayoutPixels p, double scale) { return SurfacePixels(p.value * scale); }
constexpr LayoutPixels toLayoutPixels(SurfacePixels p, double scale) { return LayoutPixels(p.value / scale); }

// Round half to even, the rounding every layout rule means by "round".
inline int roundHalfEven(double v) { return int(std::nearbyint(v)); }

// The resolution pages are printed at, and text is measured and laid out at (the
// PDF printer's, and the metrics every canvas lays text out with).
inline constexpr double kPrintDpi = 1200;

// A pen width as the canvas is given it: positive, device pixels; negative,
// hundredths of an inch, so the line keeps its thickness on every device; 0, one
// pixel. Recordings store the signed number.
class PenWidth {
public:
    constexpr PenWidth() = default;
    constexpr explicit PenWidth(int code) : code_(code) {}
    static constexpr PenWidth pixels(int n) { return PenWidth(n); }
    static constexpr PenWidth hundredthsOfInch(int n) { return PenWidth(-n); }

    constexpr int code() const { return code_; }
    constexpr bool inHundredths() const { return code_ < 0; }
    constexpr auto operator<=>(const PenWidth&) const = default;

private:
    int code_ = 1;
};

// How inches become the pixels of an output device: device x = round((x × scale ×
// zoom / 10000 − unprintable left) × dpi), and likewise for y. Device pixel n covers
// [n, n+1); a stroke w pixels wide at n covers pixels n − w/2 up to n − w/2 + w − 1
// (integer division), so an odd-width stroke is centred on n + 0.5.
struct DeviceMapping {
    double dpiX = kLayoutPixelsPerInch, dpiY = kLayoutPixelsPerInch;
    Inches unprintableLeft, unprintableTop;
    double scaleX = 100, scaleY = 100;  // percent
    double zoom = 100;                  // percent

    DevicePixels x(Inches in) const {
        return DevicePixels(std::round((in.value * scaleX * zoom / 10000.0 - unprintableLeft.value) * dpiX));
    }
    DevicePixels y(Inches in) const {
        return DevicePixels(std::round((in.value * scaleY * zoom / 10000.0 - unprintableTop.value) * dpiY));
    }
    // The pen width rule: hundredths of an inch scale with the device, pixels do not.
    int penPixels(PenWidth width) const {
        if (width.inHundredths())
            return std::max(1, int(std::lround(-width.code() * dpiX * scaleX * zoom / 1000000.0)));
        return std::max(1, width.code());
    }
    // The font height rule.
    int fontPixels(Points size) const {
        return std::max(1, int(std::lround(dpiY * size.value / kPointsPerInch * scaleY * zoom / 10000.0)));
    }
    // How far a stroke of this many pixels is moved so that it covers whole pixels.
    static double strokeOffset(int pixels) { return pixels % 2 ? 0.5 : 0.0; }
};

}  // namespace qorvel::units
