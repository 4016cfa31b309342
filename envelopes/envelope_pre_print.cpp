#include "envelopes/envelope_pre_print.h"

#include "data/dialog_service.h"
#include "envelopes/envelope_feed.h"
#include "envelopes/feed_picture.h"
#include "print/printer_device.h"
#include "print/report_printer.h"
#include "ui/command_button.h"
#include "ui/help_window.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qorvel::envelopes {

TEnvelopePrePrint::TEnvelopePrePrint(print::PrinterDevice& device, const FeedMethod& feed,
                                     const EnvelopeDefinition& definition, QWidget* parent)
    : QDialog(parent), device_(device), feed_(feed), definition_(definition) {
    setObjectName(QStringLiteral("TEnvelopePrePrint"));
    setWindowTitle(QStringLiteral("Envelope Print"));

    auto* printerBox = new QGroupBox(QStringLiteral("Printer"), this);
    printerBox->setObjectName(QStringLiteral("PrinterPanel"));
    printerBox->setWhatsThis(QStringLiteral("The printer the envelopes go to, with its paper source, paper and "
                                            "orientation. Printer Setup changes them."));
    printer_ = new QLabel(printerBox);
    printer_->setObjectName(QStringLiteral("PrinterText"));
    printer_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    warning_ = new QLabel(printerBox);
    warning_->setObjectName(QStringLiteral("Warning"));
    warning_->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    warning_->setWordWrap(true);
    warning_->setWhatsThis(QStringLiteral(
        "The printer's paper is not the envelope's size. You can still print: the feed method says where the "
        "envelope lies on the larger page."));
    auto* printerLayout = new QVBoxLayout(printerBox);
    printerLayout->addWidget(printer_);
    printerLayout->addWidget(warning_);

    auto* feedBox = new QGroupBox(QStringLiteral("Paper Feed Method"), this);
    feedBox->setObjectName(QStringLiteral("FeedPanel"));
    feedBox->setWhatsThis(QStringLiteral("How you feed envelopes into the printer; the envelope is placed on the "
                                         "page accordingly. Paper Feed Method changes it."));
    picture_ = new QLabel(feedBox);
    picture_->setObjectName(QStringLiteral("Picture"));
    feedText_ = new QLabel(feedBox);
    feedText_->setObjectName(QStringLiteral("FeedText"));
    auto* feedLayout = new QHBoxLayout(feedBox);
    feedLayout->addWidget(picture_);
    feedLayout->addWidget(feedText_, 1);

    QPushButton* ok = commandButton(this, "Ok", QStringLiteral("Ok"), QStringLiteral("Prints (or previews) the envelopes."));
    ok->setDefault(true);
    QPushButton* cancel = commandButton(this, "Cancel", QStringLiteral("Cancel"), QStringLiteral("Goes back without printing."));
    QPushButton* setup = commandButton(this, "PrinterSetup", QStringLiteral("Printer Setup"),
                                       QStringLiteral("Chooses the printer, its paper, paper source and orientation."));
    QPushButton* feedButton = commandButton(this, "PaperFeedMethod", QStringLiteral("Paper Feed Method"),
                                            QStringLiteral("Says how you feed envelopes into the printer."));
    QPushButton* help = commandButton(this, "Help", QStringLiteral("Help"), QStringLiteral("Explains this window."));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(makeMouseHelpButton(this));
    buttons->addStretch();
    for (QPushButton* b : {ok, cancel, setup, feedButton, help})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(printerBox);
    layout->addWidget(feedBox);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(setup, &QPushButton::clicked, this, &TEnvelopePrePrint::PrinterSetupClick);
    connect(feedButton, &QPushButton::clicked, this, &TEnvelopePrePrint::PaperFeedMethodClick);
    connect(help, &QPushButton::clicked, this, [this] { showHelpTopic(kHelpTopic, this); });
    ShowPrintSetup();
    ShowFeedMethod();
}

QString TEnvelopePrePrint::printerText() const { return printer_->text(); }
QString TEnvelopePrePrint::warningText() const { return warning_->text(); }
QString TEnvelopePrePrint::feedText() const { return feedText_->text(); }

void TEnvelopePrePrint::ShowPrintSetup() {
    const QStringList printers = device_.Printers();
    const int index = device_.PrinterIndex();
    const bool landscape = device_.orientation() == print::PageOrientation::Landscape;
    printer_->setText(QStringLiteral("Printer: %1\nSource: %2\nPaper: %3\nOrientation: %4")
                          .arg(index >= 0 && index < printers.size() ? printers[index] : QString(), device_.bin(),
                               device_.paperName(), landscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait")));
    const bool mismatch = pageMismatch(device_.sheetInches(), QSizeF(definition_.width, definition_.height));
    warning_->setText(mismatch ? QString(kMismatch).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) : QString());
    warning_->setVisible(mismatch);
}

void TEnvelopePrePrint::ShowFeedMethod() {
    picture_->setPixmap(QPixmap::fromImage(feedPicture(feed_)));
    feedText_->setText(feed_.description().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TEnvelopePrePrint::PrinterSetupClick() {
    print::TReportPrinter printer(device_);
    printer.PrinterSetupDialog();
    ShowPrintSetup();
}

void TEnvelopePrePrint::PaperFeedMethodClick() {
    TEnvelopeFeed dialog(feed_, this);
    if (!dialogs().showWindow(dialog))
        return;
    feed_ = dialog.feed();
    device_.setOrientation(feed_.orientation == FeedMethod::Landscape ? print::PageOrientation::Landscape
                                                                      : print::PageOrientation::Portrait);
    ShowPrintSetup();
    ShowFeedMethod();
}

}  // namespace qorvel::envelopes
