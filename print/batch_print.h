#pragma once

#include "data/status.h"

namespace qorvel {
class BatchRun;
}

namespace qorvel::print {

class PrintJob;
class PrinterDevice;

// Prints a job without a window, as the batch commands do: into the PDF file of
// --pdf, or on the first printer whose name holds --printer, else on the device's
// selected printer, with the page in progress on the terminal. The PDF printer
// needs --pdf, as nobody is there to name the file.
Status printInBatch(PrintJob& job, BatchRun& run, PrinterDevice& device);

}  // namespace qorvel::print
