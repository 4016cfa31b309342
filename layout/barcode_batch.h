#pragma once

namespace qorvel {
class BatchRun;
class WingRegistry;
}  // namespace qorvel

namespace qorvel::layout {

// `qorvel barcode imb TRACKING [ROUTING]`: the 65 bars of an Intelligent Mail barcode
// as A, D, F and T on standard output, so a code can be checked by hand.
int imbBarcodeCommand(BatchRun& run);

// `qorvel barcode postnet ZIP [ADDRESS]`: the POSTNET bars as F (tall) and H (short) on
// standard output, the digits with their correction digit on standard error. With an
// address line the delivery point digits are added, as the barcode element adds them.
int postNetBarcodeCommand(BatchRun& run);

void registerBarcodeCommands(WingRegistry& registry);

}  // namespace qorvel::layout
