#pragma once

namespace qorvel {
class WingRegistry;
}

namespace qorvel::reports {

// "Count &Zip Codes" and "Print C&urrent Record" with their windows, and the batch
// commands `qorvel print zip-counts` and `qorvel print records`.
void registerCountsWing(WingRegistry& wings);

}  // namespace qorvel::reports
