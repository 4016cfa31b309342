#pragma once

#include "data/status.h"

#include <QString>

namespace qorvel::print {

class TBaseReport;

// What a job asks between units of work (a label, a record, a page).
class JobControl {
public:
    virtual ~JobControl() = default;
    // Lets a window stay live or a terminal show progress; false: stop drawing
    // (the print was cancelled or the preview stopped).
    virtual bool carryOn() = 0;
};

// One print run's drawing, apart from any window: every driver (labels, envelopes,
// reports, record printouts) is one. The status window runs it on the printer or on
// the recorder for a preview; a batch command runs it on a printer or into a PDF
// file without a window; tests run it on a recording canvas.
class PrintJob {
public:
    virtual ~PrintJob() = default;
    // The document's title: the name of the spooled job and of the proposed PDF file.
    virtual QString title() const = 0;
    // Settings before the job starts (status text, orientation, paper).
    virtual void beforePrint(TBaseReport&) {}
    // Draws the pages, asking control.carryOn() between units of work and stopping
    // when it says no.
    virtual void print(TBaseReport& report, JobControl& control) = 0;
};

// Runs the job on the canvas. An error raised while drawing ends the job, not the
// program: the canvas discards its output and the error's text comes back. As
// Execute(): an error without a message when the job was aborted.
Status runPrintJob(PrintJob& job, TBaseReport& canvas, JobControl& control);

}  // namespace qorvel::print
