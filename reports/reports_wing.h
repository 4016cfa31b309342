#pragma once

namespace qorvel {
class WingRegistry;
}

namespace qorvel::reports {

// The Reports command ("Print Reports", the Reports button) and `qorvel print reports`.
void registerWing(WingRegistry& wings);

}  // namespace qorvel::reports
