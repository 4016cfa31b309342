#include "fake_printers.h"

#include <QFile>

using namespace qorvel::print;

void FakePrinters::install() {
    PrinterBackend b;
    b.destinations = [this] {
        ++destinationCalls;
        return queues;
    };
    b.capabilities = [this](const QString& p) {
        ++capabilityCalls;
        return offers[p];
    };
    b.submit = [this](const QString& p, const QString& path, const QString& title,
                      const std::map<QString, QString>& options) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        submitted.push_back({p, title, f.readAll(), options});
        return submitFailure;
    };
    PrinterDevice::setBackend(b);
}

FakePrinters FakePrinters::office() {
    FakePrinters f;
    f.queues = {{QStringLiteral("Labels"), QStringLiteral("usb://Acme/Labeler"), QStringLiteral("Acme Labeler"), false},
                {QStringLiteral("Office"), QStringLiteral("ipp://office.local/ipp/print"), QStringLiteral("Acme Laser 5"),
                 true}};
    cups::Capabilities& office = f.offers[QStringLiteral("Office")];
    office.sources = {{QStringLiteral("tray-1"), QString()},
                      {QStringLiteral("manual-envelope"), QStringLiteral("Manual Envelope")},
                      {QStringLiteral("envelope"), QStringLiteral("Envelope Feeder")}};
    office.papers = {{QStringLiteral("na_letter_8.5x11in"), QString(), 8.5, 11, {0.25, 0.25, 0.2, 0.2}},
                     {QStringLiteral("iso_a4_210x297mm"), QString(), 210 / 25.4, 297 / 25.4, {0.2, 0.2, 0.2, 0.2}}};
    office.defaultPaper = QStringLiteral("iso_a4_210x297mm");
    office.defaultSource = QStringLiteral("tray-1");
    office.customMinimum = QSizeF(1, 1);
    office.customMaximum = QSizeF(12, 18);
    office.customMargins = {0.2, 0.2, 0.2, 0.2};
    cups::Capabilities& labels = f.offers[QStringLiteral("Labels")];
    labels.sources = {{QStringLiteral("roll"), QStringLiteral("Roll")}};
    labels.papers = {{QStringLiteral("oe_4x6-label_4x6in"), QStringLiteral("4 x 6 Label"), 4, 6, {}}};
    return f;
}
