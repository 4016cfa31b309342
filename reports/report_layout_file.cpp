#include "reports/report_layout_file.h"

#include "layout/layout_filer.h"
#include "reports/report_panel.h"

#include <QFileInfo>

namespace qorvel::reports {

Status ReadReportLayout(const QString& path, const BandSurfaces& bands, ReportSettings& settings,
                        layout::LayoutReadNotes* notes) {
    for (TReportPanel* band : bands)
        band->ClearElements();
    if (!QFileInfo(path).isFile())
        return Status::Error(kLayoutFileMissing);
    ReportSettings read = settings;
    layout::TGLabelObjectFiler filer(bands[0]->Owner());
    const engine::Status st = filer.ReadSections(
        path, {bands[0], bands[1], bands[2]}, [&read](layout::ElementListReader& r) { return read.read(r); }, notes);
    for (TReportPanel* band : bands)
        band->RehookElements();
    if (st)
        settings = read;
    return Status::From(st);
}

Status WriteReportLayout(const QString& path, const BandSurfaces& bands, const ReportSettings& settings) {
    return Status::From(layout::TGLabelObjectFiler::WriteSections(
        path, {bands[0], bands[1], bands[2]}, [&settings](layout::ElementListWriter& w) { return settings.write(w); }));
}

ReportBands::ReportBands() : form_(std::make_unique<QWidget>()) {
    const TRPanelKind kinds[] = {rpkHeader, rpkDetail, rpkFooter};
    for (size_t i = 0; i < bands_.size(); ++i) {
        bands_[i] = new TReportPanel(kinds[i], form_.get());
        bands_[i]->SetOwner(form_.get());
    }
}

ReportBands::~ReportBands() = default;

Status ReportBands::load(const QString& path, layout::LayoutReadNotes* notes) {
    return ReadReportLayout(path, bands_, settings, notes);
}

Status ReportBands::save(const QString& path) const { return WriteReportLayout(path, bands_, settings); }

}  // namespace qorvel::reports
