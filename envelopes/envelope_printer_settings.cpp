#include "envelopes/envelope_printer_settings.h"

#include "data/profile_file.h"
#include "print/printer_device.h"

namespace qorvel::envelopes {

namespace {

const QString kSection = QStringLiteral("Envelope Printer");

QString currentEntry(print::PrinterDevice& device) {
    const int i = device.PrinterIndex();
    const QStringList all = device.Printers();
    return i >= 0 && i < all.size() ? all[i] : QString();
}

// The entry whose printer name is exactly the stored one; else the first holding it.
bool selectByName(print::PrinterDevice& device, const QString& name) {
    const QStringList all = device.Printers();
    for (int i = 0; i < all.size(); ++i) {
        const int on = all[i].indexOf(QLatin1String(" on "), 0, Qt::CaseInsensitive);
        if (all[i].left(on).compare(name, Qt::CaseInsensitive) == 0) {
            device.SetPrinterIndex(i);
            return true;
        }
    }
    return device.SelectPrinter(name);
}

}  // namespace

EnvelopePrinterSettings loadEnvelopePrinter(const ProfileFile& f, print::PrinterDevice& device) {
    EnvelopePrinterSettings s;
    s.printer = f.readString(kSection, QStringLiteral("Printer"), currentEntry(device));
    s.bin = f.readString(kSection, QStringLiteral("Bin"), device.bin());
    s.paper = f.readString(kSection, QStringLiteral("Paper"), device.paperName());
    s.orientation = f.readInteger(kSection, QStringLiteral("Orientation"),
                                  device.orientation() == print::PageOrientation::Landscape ? 1 : 0);
    return s;
}

void applyEnvelopePrinter(const EnvelopePrinterSettings& s, print::PrinterDevice& device) {
    const int on = s.printer.indexOf(QLatin1String(" on "), 0, Qt::CaseInsensitive);
    const QString name = (on >= 0 ? s.printer.left(on) : s.printer).trimmed();
    if (!name.isEmpty())
        selectByName(device, name);
    if (!s.bin.isEmpty())
        device.SelectBin(s.bin);
    if (!s.paper.isEmpty())
        device.SelectPaper(s.paper);
    device.setOrientation(s.orientation != 0 ? print::PageOrientation::Landscape : print::PageOrientation::Portrait);
}

bool saveEnvelopePrinter(ProfileFile& f, print::PrinterDevice& device) {
    return f.writeStrings(kSection, {{QStringLiteral("Printer"), currentEntry(device)},
                                     {QStringLiteral("Bin"), device.bin()},
                                     {QStringLiteral("Paper"), device.paperName()},
                                     {QStringLiteral("Orientation"),
                                      device.orientation() == print::PageOrientation::Landscape ? QStringLiteral("1")
                                                                                                : QStringLiteral("0")}});
}

}  // namespace qorvel::envelopes
