#pragma once

#include "engine/status.h"
#include "layout/element_color.h"

#include <QString>
#include <array>

namespace qorvel::layout {
class ElementListReader;
class ElementListWriter;
}  // namespace qorvel::layout

namespace qorvel::reports {

// The four bands of a user-defined report, in the order their decorations are stored.
enum class Band { Header, Detail, Memo, Footer };

// Borders and shading of a band's box on paper.
struct BandDecoration {
    bool left = false, top = false, right = false, bottom = false;
    int lineWidth = 1;     // hundredths of an inch, 1..3
    int shadePercent = 0;  // 0..100; 0 draws no fill
    layout::ElementColor shadeColor = layout::kWhite;

    bool operator==(const BandDecoration&) const = default;
};

// The settings of one user-defined report, kept in the last list of its layout file.
// Lengths are layout pixels (96 to the inch); the file holds the first nine as
// thousandths of an inch (see pixelsToMils).
struct ReportSettings {
    int pageWidth = 0, pageHeight = 0;
    int leftMargin = 0, topMargin = 0, rightMargin = 0, bottomMargin = 0;
    int headerHeight = 0, detailHeight = 0, footerHeight = 0;
    bool useHeader = true, useDetail = true, useMemo = false, useFooter = false;
    QString memoFontName = QStringLiteral("Arial");
    int memoFontSize = 10;
    bool memoBold = false, memoItalic = false;
    int memoAlignment = 0;  // 0 left, 1 right, 2 centred
    QString defaultFontName = QStringLiteral("Arial");
    int defaultFontSize = 10;
    bool defaultBold = false, defaultItalic = false;
    std::array<BandDecoration, 4> decorations;  // by Band

    // A new report: Letter portrait, half-inch margins, bands of 33 pixels, header and
    // detail used.
    static ReportSettings newReport();

    BandDecoration& decoration(Band band) { return decorations[size_t(band)]; }
    const BandDecoration& decoration(Band band) const { return decorations[size_t(band)]; }

    // The settings list's values, in file order (the list's own start and end are the
    // section file's business).
    engine::Status write(layout::ElementListWriter& writer) const;
    // Reads the values into this record; on an error the record is left as it was.
    engine::Status read(layout::ElementListReader& reader);

    bool operator==(const ReportSettings&) const = default;
};

// Layout pixels and the file's thousandths of an inch: to the file truncating, back
// to the nearest pixel, so a pixel length survives the file unchanged.
int pixelsToMils(int pixels);
int milsToPixels(int mils);
// trunc(96 × inches): how a length in inches becomes layout pixels.
int inchesToPixels(double inches);
double pixelsToInches(int pixels);

// The layout captions REPORT.DBF keeps.
inline const QString kLetterPortrait = QStringLiteral("Letter Size, Portrait");

// The paper a report prints on, from its page size. Letter and A4 in either
// orientation are recognised with a pixel of tolerance on each side, as a file that
// truncated its lengths on the way back gives them a pixel short; any other size is
// printed on a paper of its own size.
struct ReportPaper {
    enum class Kind { Letter, A4, Custom };
    Kind kind = Kind::Letter;
    bool landscape = false;
    double width = 8.5, height = 11;  // inches, as the page is oriented

    int code() const { return kind == Kind::Letter ? 1 : kind == Kind::A4 ? 9 : 0; }
    // "Letter Size, Portrait"; a custom size reads "Custom Size, ...".
    QString caption() const;
};
ReportPaper reportPaper(const ReportSettings& settings);

}  // namespace qorvel::reports
