#pragma once

#include "rtf/page_settings.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

namespace qorvel::letters {

// What the letter preview shows, without its widgets: the zoom and its steps, where the
// page and its text area lie on the screen, and which page is shown, with the start
// positions of the pages before it so the user can page back.
class LetterPreviewModel {
public:
    static constexpr int kZoomInLimit = 150;  // zooming in stops at or above this
    static constexpr int kZoomOutLimit = 50;  // zooming out stops at or below this

    // The zoom at which a page `twips` long fills `pixels` on a screen of dpi.
    static int fittingZoom(int pixels, int twips, int dpi);

    int zoom() const { return zoom_; }
    void setZoom(int percent) { zoom_ = std::max(1, percent); }
    bool zoomIn();   // × 1.25 while below the limit; false when nothing changed
    bool zoomOut();  // × 0.75 while above the limit

    // The white page and the text area inside it, in screen pixels at the zoom.
    struct Geometry {
        QSize panel;
        QRect box;
    };
    Geometry geometry(const rtf::PageSettings& page, int dpi) const;

    int page() const { return page_; }    // from 1
    int start() const { return start_; }  // document position of the shown page
    // The next page's start as the last drawing returned it (0: the shown page is the last).
    void setNextStart(int next) { next_ = next; }
    bool hasNextPage() const { return next_ > 0; }
    bool hasPreviousPage() const { return !previous_.isEmpty(); }
    bool nextPage();
    bool previousPage();
    // Back to page 1 (a new record is shown).
    void resetPages();
    // "Preview Letters", and once pages were turned or records moved, "Preview Letters Page N".
    QString caption() const;

private:
    int zoom_ = 100;
    int page_ = 1;
    int start_ = 0, next_ = 0;
    QVector<int> previous_;
    bool numbered_ = false;
};

}  // namespace qorvel::letters
