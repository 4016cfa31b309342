#include "envelopes/envelope_job.h"

#include "labels/label_records.h"
#include "layout/base_panel.h"
#include "print/base_report.h"

namespace qorvel::envelopes {

namespace {

// The surface prints data values for the length of the loop, however it ends.
class PrintingSurface {
public:
    explicit PrintingSurface(layout::TGBasePanel& s) : s_(s) { s_.SetPrinting(true); }
    ~PrintingSurface() { s_.SetPrinting(false); }

private:
    layout::TGBasePanel& s_;
};

}  // namespace

EnvelopeJob::EnvelopeJob(layout::TGBasePanel& surface, labels::LabelRecords& records, EnvelopeJobSettings settings)
    : surface_(surface), records_(records), settings_(settings) {}

void EnvelopeJob::beforePrint(print::TBaseReport& r) {
    offset_ = {0, 0};
    r.StatusFormat = QStringLiteral("Printing Page %p\r%0\r%1");
    r.StatusText << QString() << QString();
}

int EnvelopeJob::pieces(labels::LabelRecords& records, bool onlyCurrent) {
    int n = 0;
    for (; !records.atEnd(); records.next()) {
        ++n;
        if (onlyCurrent)
            break;
    }
    return n;
}

void EnvelopeJob::print(print::TBaseReport& r, print::JobControl& control) {
    offset_ = envelopeOffset(QSizeF(r.PageWidth(), r.PageHeight()), settings_.envelope, settings_.feed);
    r.MarginLeft = 0;
    r.MarginTop = 0;
    PrintingSurface printing(surface_);
    surface_.RestartAll();
    envelopes_ = 0;
    bool first = true;
    while (!records_.atEnd()) {
        if (!first)
            r.NewPage();
        first = false;
        if (settings_.preview) {
            r.SetBrush(qRgb(0, 0, 0), print::BrushStyle::Clear);
            r.SetPen(qRgb(255, 0, 0), print::PenStyle::Dot, -1);
            r.Rectangle(r.UnprintableLeft(), r.UnprintableTop(), r.PageWidth() - r.UnprintableRight(),
                        r.PageHeight() - r.UnprintableBottom());
            r.SetPen(qRgb(0, 0, 0), print::PenStyle::Solid, -1);
        }
        surface_.DataChanged();
        surface_.PrintElements(r, offset_.x(), offset_.y());
        surface_.AdvanceAll();
        ++envelopes_;
        if (settings_.onlyCurrent)
            break;
        records_.next();
        if (!control.carryOn())
            break;
    }
}

}  // namespace qorvel::envelopes
