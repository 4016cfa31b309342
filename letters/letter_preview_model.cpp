#include "letters/letter_preview_model.h"

#include <cmath>

namespace qorvel::letters {

int LetterPreviewModel::fittingZoom(int pixels, int twips, int dpi) {
    const int pagePixels = twips * dpi / 1440;
    if (pagePixels <= 0 || pixels <= 0)
        return 100;
    return std::max(1, int(double(pixels) / pagePixels * 100));
}

bool LetterPreviewModel::zoomIn() {
    if (zoom_ >= kZoomInLimit)
        return false;
    zoom_ = int(zoom_ * 1.25);
    return true;
}

bool LetterPreviewModel::zoomOut() {
    if (zoom_ <= kZoomOutLimit)
        return false;
    zoom_ = std::max(1, int(zoom_ * 0.75));
    return true;
}

LetterPreviewModel::Geometry LetterPreviewModel::geometry(const rtf::PageSettings& page, int dpi) const {
    auto length = [&](int twips) { return int(twips * dpi / 1440 * zoom_ / 100.0); };
    // Margins round half to even, as lengths on the screen do everywhere.
    auto margin = [&](int twips) { return int(std::nearbyint(double(twips * dpi / 1440) * zoom_ / 100.0)); };
    Geometry g;
    g.panel = QSize(length(page.width), length(page.height));
    const int left = margin(page.left), right = margin(page.right), top = margin(page.top), bottom = margin(page.bottom);
    g.box = QRect(left, top, std::max(0, g.panel.width() - left - right), std::max(0, g.panel.height() - top - bottom));
    return g;
}

bool LetterPreviewModel::nextPage() {
    if (next_ <= 0)
        return false;
    previous_.push_back(start_);
    start_ = next_;
    next_ = 0;
    ++page_;
    numbered_ = true;
    return true;
}

bool LetterPreviewModel::previousPage() {
    if (previous_.isEmpty())
        return false;
    start_ = previous_.takeLast();
    next_ = 0;
    --page_;
    numbered_ = true;
    return true;
}

void LetterPreviewModel::resetPages() {
    page_ = 1;
    start_ = next_ = 0;
    previous_.clear();
    numbered_ = true;
}

QString LetterPreviewModel::caption() const {
    return numbered_ ? QStringLiteral("Preview Letters Page %1").arg(page_) : QStringLiteral("Preview Letters");
}

}  // namespace qorvel::letters
