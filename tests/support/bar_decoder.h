#pragma once

#include "engine/status.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <vector>

// Reads postal barcodes back from a picture of a page (a PDF rasterised at a known
// resolution, or a painted image): finds the bars, measures them in inches, names
// them and decodes the bar string. Tests use it to check what was really printed.

// One bar, in inches from the image's top-left corner.
struct FoundBar {
    double left, right, top, bottom;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
    double centre() const { return (left + right) / 2; }
};

// The dark vertical bars inside `region` (inches from the image's top-left corner; an
// empty region searches the whole image), left to right. Edges lie where the ink is
// half dark, so blur and anti-aliasing move them little; specks are left out. Other
// print inside the region (an address line) would be read as bars: keep it out.
std::vector<FoundBar> findBars(const QImage& image, double dpi, const QRectF& region = {});

// Mean sizes of the bars found, in inches; 0 where no bar of that kind was found.
struct PostNetReading {
    QString bars;  // F tall, H short, left to right
    double pitch = 0, width = 0, tallHeight = 0, shortHeight = 0;
};
PostNetReading readPostNet(const std::vector<FoundBar>& bars);

struct ImbReading {
    QString bars;  // A, D, F, T, left to right
    double pitch = 0, width = 0, space = 0;
    double fullHeight = 0, ascenderHeight = 0, descenderHeight = 0, trackerHeight = 0;
};
// Bars reaching the top of the tallest are ascenders, those reaching the bottom
// descenders, those reaching both full bars.
ImbReading readIntelligentMail(const std::vector<FoundBar>& bars);

// The digits of a POSTNET bar string, correction digit included; an error when the
// frame bars, a digit's bars or the correction digit are wrong.
qorvel::engine::Result<QString> decodePostNetBars(const QString& bars);

struct ImbCodes {
    QString tracking, routing;
};
// The tracking and routing codes of a 65-bar string; an error when a character is not
// one of the code's or the frame check does not match.
qorvel::engine::Result<ImbCodes> decodeIntelligentMailBars(const QString& bars);
