#pragma once

#include "data/status.h"
#include "reports/report_settings.h"

#include <QString>
#include <QWidget>
#include <array>
#include <memory>

namespace qorvel::layout {
struct LayoutReadNotes;
}

namespace qorvel::reports {

class TReportPanel;

// A report's layout file ("BIN" + five digits + ".R" in sysdata/): the element lists of
// the header, detail and footer bands, then the list of the report's settings.
using BandSurfaces = std::array<TReportPanel*, 3>;  // header, detail, footer

// Said when a listed report's layout file is not there.
inline const QString kLayoutFileMissing = QStringLiteral("The layout file of this report is missing");

// Clears the bands and reads the file into them and into settings; each band then
// re-attaches its elements. A missing file is an error (kLayoutFileMissing), as is
// damage (the filer's message); either way settings are left as they were, and on
// damage the bands keep the elements read before it. The bands share the header's
// owner for naming.
Status ReadReportLayout(const QString& path, const BandSurfaces& bands, ReportSettings& settings,
                        layout::LayoutReadNotes* notes = nullptr);
// Writes the bands and settings, replacing the file only once the new one is complete.
Status WriteReportLayout(const QString& path, const BandSurfaces& bands, const ReportSettings& settings);

// The three bands of one report and its settings, on a form of their own that is never
// shown: what the report printer draws from.
class ReportBands {
public:
    ReportBands();
    ~ReportBands();

    TReportPanel& header() { return *bands_[0]; }
    TReportPanel& detail() { return *bands_[1]; }
    TReportPanel& footer() { return *bands_[2]; }
    const BandSurfaces& bands() const { return bands_; }
    ReportSettings settings = ReportSettings::newReport();

    Status load(const QString& path, layout::LayoutReadNotes* notes = nullptr);
    Status save(const QString& path) const;

private:
    std::unique_ptr<QWidget> form_;
    BandSurfaces bands_{};
};

}  // namespace qorvel::reports
