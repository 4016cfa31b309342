#include "label_run.h"

#include "data/address_list.h"
#include "data/kept_place.h"
#include "data/program_directory.h"
#include "labels/label_job.h"
#include "labels/label_records.h"
#include "labels/presort_file.h"
#include "layout/label_panel.h"
#include "layout/run_serials.h"
#include "print/base_report.h"

#include <QFile>
#include <cmath>

namespace qorvel::labels {

namespace {

double twoDecimals(double v) { return std::nearbyint(v * 100) / 100; }

// The records the scope takes, and the first of them current.
bool applyScope(AddressList& list, const RecordScope& scope, uint32_t current, LabelRunHost& host) {
    Dataset& t = list.dataset();
    using Choice = RecordScope::Choice;
    QString condition;
    switch (scope.choice) {
    case Choice::AllRecords: condition = QStringLiteral("NOT ISDEL"); break;
    case Choice::CurrentRecord: condition = QStringLiteral("Recno()=") + QString::number(current); break;
    case Choice::MatchingFilter: condition = list.filterCondition(); break;
    }
    if (t.query() != condition && !t.setQuery(condition))
        return false;
    if (scope.startFromCurrent) {
        if (current == 0 || !t.goToRecord(current)) {
            host.information(QStringLiteral("Current record is out of range. Starting with first record"));
            t.first();
        }
    } else {
        t.first();
    }
    return true;
}

// Sets the sheet's paper on the canvas; false when the printer did not take it.
bool setPaper(print::TBaseReport& canvas, const LabelDefinition& d) {
    const double width = d.expectedPaperWidth(), height = d.expectedPaperHeight();
    bool confirmed = true;
    if (const int code = d.canvasPaperCode(); code != 0)
        canvas.SetPaperSize(code);
    else if (canvas.DriverName().toUpper().contains(QLatin1String("HPFDJ")))
        confirmed = false;  // that driver takes no size of its own
    else
        canvas.SetPaperSize(0, width, height);
    canvas.SetOrientation(d.landscape() ? print::TBaseReport::Orientation::Landscape
                                        : print::TBaseReport::Orientation::Portrait);
    if (!confirmed)
        return false;
    canvas.ResetPrinterMetrics();
    // In the paper's terms as it lies in the printer.
    const double loadedWidth = twoDecimals(d.landscape() ? canvas.PageHeight() : canvas.PageWidth());
    const double loadedHeight = twoDecimals(d.landscape() ? canvas.PageWidth() : canvas.PageHeight());
    constexpr double kTolerance = 0.05 + 1e-9;
    return std::abs(loadedWidth - width) <= kTolerance && std::abs(loadedHeight - height) <= kTolerance;
}

LabelRunResult refused(const QString& message) {
    LabelRunResult r;
    r.end = LabelRunResult::End::Refused;
    r.message = message;
    return r;
}

}  // namespace

QString paperQuestion(double width, double height) {
    return QStringLiteral("Unable to confirm that the paper size was set to\n\n%1\" by %2\"\n\n"
                          "(you may have the wrong printer selected)\n\nWould you like to try printing anyways?")
        .arg(width, 0, 'f', 2)
        .arg(height, 0, 'f', 2);
}

LabelRunResult DoPrint(AddressList& list, layout::TGLabelPanel& surface, const LabelRunRequest& request,
                       PresortState& presort, LabelRunHost& host) {
    const LabelDefinition& d = request.definition;
    surface.ClearElements();
    const QString layoutPath = homePath(QStringLiteral("sysdata/") + d.layoutFile);
    if (d.layoutFile.isEmpty() || !QFile::exists(layoutPath))
        return refused(kLayoutFileRemoved);
    if (engine::Status st = surface.LoadLayout(layoutPath); !st) {
        surface.ClearElements();
        return refused(QStringLiteral("The layout of \"%1\" cannot be read (%2):\n%3")
                           .arg(d.description, layoutPath, QString::fromStdString(st.message())));
    }
    const SheetLayout sheet = SheetLayout::of(d);
    if (!LabelJob::printable(sheet, request.mask))
        return refused(QStringLiteral("No label of \"%1\" can be printed: the sheet has no label position, or every "
                                      "position is switched off.")
                           .arg(d.description));

    Dataset& t = list.dataset();
    KeptPlace restore(t);
    if (!applyScope(list, request.scope, restore.recno(), host))
        return refused(t.lastError());

    const bool presorted = request.presort && request.scope.choice != RecordScope::Choice::CurrentRecord;
    QStringList presortLines;
    if (presorted) {
        if (!presort.done) {
            const std::optional<PresortSummary> summary = host.presort(t);
            if (!summary)
                return {};
            presort = PresortState{true, *summary};
        }
        if (presort.summary.leftOut > 0) {
            const int n = presort.summary.leftOut;
            const QString warning =
                QStringLiteral("%1 of the %2 records to print %3 no ZIP code that presort can use (none, or one "
                               "that does not start with a digit); %4 not printed in a presorted run.")
                    .arg(n)
                    .arg(presort.summary.records)
                    .arg(n == 1 ? QStringLiteral("has") : QStringLiteral("have"))
                    .arg(n == 1 ? QStringLiteral("it is") : QStringLiteral("they are"));
            if (!host.proceedDespite(QStringLiteral("Warning"), warning, QStringLiteral("Print the others anyway?")))
                return {};
        }
        auto lines = readPresortFile(presortFilePath());
        if (!lines)
            return refused(lines.message());
        presortLines = *lines;
        t.table()->setExact(false);
        if (!t.setOrderByName(QStringLiteral("ZIP")))
            return refused(t.lastError());
        host.information(QStringLiteral("Labels will print/preview in the following order:\n  1. 5-Digit presort\n"
                                        "  2. 3-Digit presort\n  3. ADC presort"));
    }

    LabelJobSettings settings;
    settings.sheet = sheet;
    settings.mask = request.mask;
    // Copies are not offered with presort: each record prints once in its package.
    settings.copies = presorted ? 1 : std::max(1, request.copies);
    settings.preview = request.preview;
    settings.presort = presorted;
    settings.presortLines = presortLines;
    // Serials: counted and checked before anything is asked, taken just before the job.
    layout::RunSerials serials(surface, request.serialStart, request.preview);
    const Status inRange = serials.check([&] {
        return countAhead(t, [&](LabelRecords& counting) { return LabelJob(surface, counting, settings).pieces(); });
    });
    if (!inRange)
        return refused(inRange.message());

    DatasetLabelRecords records(t);
    LabelJob job(surface, records, settings);

    print::TBaseReport& canvas = host.canvas(job, request.preview);
    if (!setPaper(canvas, d)) {
        const QString question = paperQuestion(d.expectedPaperWidth(), d.expectedPaperHeight());
        const int cut = question.indexOf(QLatin1String("\n\nWould"));
        if (!host.proceedDespite(QStringLiteral("Warning"), question.left(cut), question.mid(cut + 2)))
            return {};
    }

    if (Status st = serials.take(); !st)
        return refused(st.message());
    if (serials.taken())
        host.serialsTaken(*serials.taken());

    layout::RecordSource* shown = surface.Records;
    surface.Records = &records;
    {
        layout::SerialsOnSurface numbered(surface, serials.taken());
        surface.SetPrinting(true);
        host.run();
        surface.SetPrinting(false);
    }
    surface.Records = shown;

    LabelRunResult result;
    result.end = LabelRunResult::End::Printed;
    result.labels = job.labels();
    result.separators = job.separators();
    result.serials = serials.taken();
    return result;
}

}  // namespace qorvel::labels
