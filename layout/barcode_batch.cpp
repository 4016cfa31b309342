#include "layout/barcode_batch.h"

#include "data/batch_run.h"
#include "data/wing_registry.h"
#include "layout/intelligent_mail.h"
#include "layout/postnet.h"

#include <cstdio>

namespace qorvel::layout {

namespace {



void printLine(const QString& text) {
    std::fprintf(stdout, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stdout);
}

// Codes are often written in groups ("01234-5678-91"); the barcode takes the digits.
QString withoutSeparators(QString code) { return code.remove(QLatin1Char('-')).remove(QLatin1Char(' ')); }

}  // namespace

int imbBarcodeCommand(BatchRun& run) {
    const QStringList& args = run.arguments();
    if (args.isEmpty() || args.size() > 2)
        return run.misuse(QStringLiteral("barcode imb takes the 20-digit tracking code and, if the piece has "
                                                  "one, the routing code (ZIP code of 5, 9 or 11 digits)"));
    const QString tracking = withoutSeparators(args[0]);
    const QString routing = args.size() > 1 ? withoutSeparators(args[1]) : QString();
    const auto bars = intelligentMailBars(tracking, routing);
    if (!bars)
        return run.fail(QString::fromStdString(bars.message()));
    printLine(*bars);
    return 0;
}

int postNetBarcodeCommand(BatchRun& run) {
    const QStringList& args = run.arguments();
    if (args.isEmpty() || args.size() > 2)
        return run.misuse(QStringLiteral("barcode postnet takes a ZIP code and, for the delivery point digits, "
                                                  "the delivery address line (in quotes)"));
    const QString& zip = args[0];
    const bool withAddress = args.size() > 1;
    const std::optional<QString> code =
        postNetCode(zip, withAddress ? args[1] : QString(), withAddress ? pnbc11Digit : pnbc9Digit);
    if (!code)
        return run.fail(QStringLiteral("The ZIP code \"%1\" gets no POSTNET barcode: it must be at least five "
                                       "characters from 00000 to 99999-9999, as a US ZIP code is.")
                            .arg(zip));
    printLine(postNetBarString(*code));
    run.finish(QStringLiteral("Digits %1, correction digit %2").arg(code->chopped(1), code->right(1)));
    return 0;
}

void registerBarcodeCommands(WingRegistry& registry) {
    registry.addSubcommand({{QStringLiteral("barcode"), QStringLiteral("imb")},
                            QStringLiteral("TRACKING [ROUTING]"),
                            QStringLiteral("prints the bars of an Intelligent Mail barcode as A, D, F and T"),
                            false,
                            imbBarcodeCommand,
                            false});
    registry.addSubcommand({{QStringLiteral("barcode"), QStringLiteral("postnet")},
                            QStringLiteral("ZIP [ADDRESS]"),
                            QStringLiteral("prints the bars of a POSTNET barcode as F and H"),
                            false,
                            postNetBarcodeCommand,
                            false});
}

}  // namespace qorvel::layout
