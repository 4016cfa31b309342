#include "rtf/page_image.h"

#include "print/file_preview.h"
#include "print/report_filer.h"
#include "rtf/rich_document.h"

#include <exception>

namespace qorvel::rtf {

namespace {

// A recording on a sheet of the caller's size with nothing unprintable, whatever the
// selected printer takes.
class SheetRecorder : public print::TReportFiler {
public:
    SheetRecorder(QByteArray& stream, print::PrinterDevice& device, QSizeF inches) : TReportFiler(stream, device) {
        metrics_.width = inches.width();
        metrics_.height = inches.height();
    }

protected:
    Metrics readMetrics() override { return metrics_; }

private:
    Metrics metrics_;
};

}  // namespace

PageImage renderPageImage(const RichDocument& document, print::PrinterDevice& device, double dpi, QSize sheet,
                          QPoint origin, int start) {
    PageImage out;
    if (dpi <= 0 || sheet.isEmpty())
        return out;
    const double scale = document.zoom() / 100.0;
    const QRectF area(QPointF(origin) / dpi, document.pageSettings().contentInches().size() * scale);
    QByteArray stream;
    SheetRecorder recorder(stream, device, QSizeF(sheet) / dpi);
    recorder.OnPrint = [&](print::TBaseReport& canvas) { out.next = document.renderPage(canvas, area, start); };
    try {
        if (!recorder.Execute())
            return out;
    } catch (const std::exception&) {
        return out;
    }
    print::TFilePreview playback;
    if (playback.open(stream))
        out.image = playback.renderPage(0, 100, dpi);
    return out;
}

}  // namespace qorvel::rtf
