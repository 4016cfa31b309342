#pragma once

#include <QString>

namespace qorvel {
class ProfileFile;
}
namespace qorvel::print {
class PrinterDevice;
}

namespace qorvel::envelopes {

// The printer envelopes go to (settings section "Envelope Printer"): its entry in the
// printer list ("name on port"), the paper source and paper by name, and the
// orientation (0 portrait, 1 landscape).
struct EnvelopePrinterSettings {
    QString printer, bin, paper;
    int orientation = 0;
};

// The section's values; a missing key takes the device's current choice.
EnvelopePrinterSettings loadEnvelopePrinter(const ProfileFile& settings, print::PrinterDevice& device);
// Selects the printer (by the name before " on ", letter case ignored), then the source
// and the paper by name, and the orientation. A printer, source or paper the system
// does not offer leaves that choice as it was.
void applyEnvelopePrinter(const EnvelopePrinterSettings& settings, print::PrinterDevice& device);
// The device's current printer, source, paper and orientation into the section.
bool saveEnvelopePrinter(ProfileFile& settings, print::PrinterDevice& device);

}  // namespace qorvel::envelopes
