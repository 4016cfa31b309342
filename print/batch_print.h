#pragma once

#include "data/status.h"

namespace qorvel {
struct BatchOptions;
class BatchRun;
}

namespace qorvel::print {

class PrintJob;
class PrinterDevice;
class TReportPrinter;

// Prints a job without a window, as the batch commands do: into the PDF file of
// --pdf, or on the first printer whose name holds --printer, else on the device's
// selected printer, with the page in progress on the terminal. The PDF printer
// needs --pdf, as nobody is there to name the file.
Status printInBatch(PrintJob& job, BatchRun& run, PrinterDevice& device);

// The two halves of printInBatch, for a command that sets the printer up in between
// (a paper size of its own):
// selects the printer the options name (an error when there is none such)...
Status chooseBatchPrinter(const BatchOptions& options, PrinterDevice& device);
// ...and runs the job on a printer of that device. Interrupted (Ctrl+C, or the
// process asked to end), the job is aborted and leaves no file behind.
Status runInBatch(PrintJob& job, TReportPrinter& printer, BatchRun& run);

}  // namespace qorvel::print
