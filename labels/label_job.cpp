#include "label_job.h"

#include "labels/label_records.h"
#include "labels/presort_file.h"
#include "layout/base_panel.h"
#include "print/base_report.h"

namespace qorvel::labels {

namespace {

void separatorPen(print::TBaseReport& r) {
    r.SetBrush(qRgb(0, 0, 0), print::BrushStyle::Clear);
    r.SetPen(qRgb(0, 0, 0), print::PenStyle::Solid, -1);
    r.SetFont(QStringLiteral("Arial"), 8);
}

}  // namespace

LabelJob::LabelJob(layout::TGBasePanel& surface, LabelRecords& records, LabelJobSettings settings)
    : surface_(surface), records_(records), settings_(std::move(settings)) {}

bool LabelJob::printable(const SheetLayout& sheet, const PositionMask& mask) {
    return sheet.across >= 1 && sheet.down >= 1 && mask.anySelected(sheet.positions());
}

void LabelJob::beforePrint(print::TBaseReport& r) {
    r.StatusFormat = settings_.preview ? QStringLiteral("Preparing Preview Page %p\r%0\r%1")
                                       : QStringLiteral("Printing Page %p\r%0\r%1");
    r.StatusText << QString() << QString();
}

void LabelJob::print(print::TBaseReport& r, print::JobControl& control) { walk(&r, &control); }

int LabelJob::pieces() {
    walk(nullptr, nullptr);
    return labels_;
}

void LabelJob::walk(print::TBaseReport* r, print::JobControl* control) {
    const SheetLayout& sheet = settings_.sheet;
    labels_ = separators_ = 0;
    if (!printable(sheet, settings_.mask))
        return;
    if (r)
        surface_.RestartAll();
    if (settings_.presort) {
        nextLine_ = 0;
        separatorPending_ = false;
        nextSortedZip();
    }
    if (r)
        separatorPen(*r);

    int column = -1, row = 0, copies = 0;
    while (!records_.atEnd()) {
        if (++column + 1 > sheet.across) {
            column = 0;
            if (++row + 1 > sheet.down) {
                row = column = 0;
                if (r)
                    r->NewPage();
            }
        }
        if (!settings_.mask.selected(row * sheet.across + column))
            continue;
        const QPointF at = sheet.labelOrigin(row, column);
        const bool separator = separatorPending_;
        if (separator) {
            if (r)
                drawSeparator(*r, at.x(), at.y());
            else
                ++separators_;
        } else {
            if (r) {
                surface_.DataChanged();
                surface_.PrintElements(*r, at.x(), at.y());
                surface_.AdvanceAll();
            }
            ++labels_;
            ++copies;
        }
        if (!separator && copies < settings_.copies)
            continue;  // the same record again, at the next position
        copies = 0;
        records_.next();
        if (settings_.presort) {
            if (separator) {
                separatorPending_ = false;
                nextSortedZip();
            } else if (records_.atEnd() || records_.zipKey() != line_) {
                nextSortedZip();
            }
        }
        if (control && !control->carryOn())
            break;
    }
}

void LabelJob::drawSeparator(print::TBaseReport& r, double x, double y) {
    separatorPen(r);
    const double w = settings_.sheet.horizontalPitch, h = settings_.sheet.verticalPitch;
    r.TextRect(r.CreateRect(x, y, x + w, y + h), x + 0.15, y + h / 3, line_);
    ++separators_;
}

void LabelJob::nextSortedZip() {
    const QStringList& lines = settings_.presortLines;
    while (nextLine_ < lines.size()) {
        line_ = lines[nextLine_++];
        if (isPackageHeader(line_)) {
            // The separator needs a record to stand on, or the loop would end.
            records_.first();
            separatorPending_ = true;
            return;
        }
        if (records_.seekZip(line_))
            return;
    }
    records_.toEnd();
}

}  // namespace qorvel::labels
