#pragma once

#include "envelopes/envelope_definition.h"
#include "envelopes/feed_method.h"

#include <QDialog>

class QLabel;

namespace qorvel::print {
class PrinterDevice;
}

namespace qorvel::envelopes {

// "Envelope Print": before each run, the printer as set up (printer, source, paper,
// orientation) with a warning when its page does not fit the envelope, and the feed
// method with its picture; both can be changed here. Printing stays possible with
// the warning shown: the feed method places the envelope on a larger page.
class TEnvelopePrePrint : public QDialog {
    Q_OBJECT
public:
    TEnvelopePrePrint(print::PrinterDevice& device, const FeedMethod& feed, const EnvelopeDefinition& definition,
                      QWidget* parent = nullptr);

    // The feed method as it stands (read after Ok).
    const FeedMethod& feed() const { return feed_; }

    void ShowPrintSetup();
    void ShowFeedMethod();
    void PrinterSetupClick();
    void PaperFeedMethodClick();

    // The printer panel's lines and the warning ("" when the page fits).
    QString printerText() const;
    QString warningText() const;
    QString feedText() const;

    static constexpr int kHelpTopic = 4020;
    static inline const QString kMismatch = QStringLiteral(
        "WARNING: Printer PAPER SIZE and ORIENTATION do not match selected Envelope.\r\nUse Printer Setup to correct this.");

private:
    print::PrinterDevice& device_;
    FeedMethod feed_;
    EnvelopeDefinition definition_;
    QLabel *printer_, *warning_, *picture_, *feedText_;
};

}  // namespace qorvel::envelopes
