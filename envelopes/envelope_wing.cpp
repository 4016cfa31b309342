#include "envelopes/envelope_wing.h"

#include "data/borrowed_table.h"
#include "data/dialog_service.h"
#include "data/wing_registry.h"
#include "envelopes/envelope_batch.h"
#include "envelopes/envelopes_window.h"

namespace qorvel::envelopes {

void showEnvelopes(BorrowedTable& borrowed, QWidget* parent) {
    TQVEnvelopes window(borrowed.list(), parent);
    if (window.opened())
        dialogs().showWindow(window);
}

void registerWing(WingRegistry& wings) {
    wings.addEntry(LaunchCommand::Envelopes, showEnvelopes);
    wings.addSubcommand({{QStringLiteral("envelopes"), QStringLiteral("list")},
                         {},
                         QStringLiteral("lists the envelope definitions"),
                         false,
                         listEnvelopeDefinitions});
    wings.addSubcommand({{QStringLiteral("envelopes"), QStringLiteral("add")},
                         QStringLiteral("--name NAME --size CODE [--fim A|B|C]"),
                         QStringLiteral("adds an envelope definition of a size (20 = #10) with a ready layout"),
                         false,
                         addEnvelopeDefinition});
    wings.addSubcommand({{QStringLiteral("print"), QStringLiteral("envelopes")},
                         QStringLiteral("--definition NAME [--serial-start N]"),
                         QStringLiteral("prints an envelope for each record"),
                         true,
                         printEnvelopes});
}

}  // namespace qorvel::envelopes
