#pragma once

#include "data/printer_presence.h"
#include "print/cups_printers.h"

#include <QSizeF>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qorvel::print {

enum class PageOrientation { Portrait, Landscape };

// Where the printer lists come from; tests give their own.
struct PrinterBackend {
    std::function<std::vector<cups::Destination>()> destinations = cups::destinations;
    std::function<cups::Capabilities(const QString&)> capabilities = cups::capabilities;
    std::function<QString(const QString&, const QString&, const QString&, const std::map<QString, QString>&)> submit =
        cups::submitPdf;
};

// A paper as the device lists it: each size once, by the driver's name.
struct PaperChoice {
    QString name;     // what the user sees ("US Letter")
    int code = 0;     // the classic paper code (1 Letter, 9 A4, 20 #10 envelope); 0 when it has none
    QString keyword;  // what the queue is sent
    QSizeF size;      // inches, as the driver lists it
    cups::Margins margins;
};

// The one printer device behind every canvas: which printer, paper, paper source,
// orientation and copies. CUPS queues come from the print system; the built-in
// "PDF file" printer is always there. Selecting a printer takes that printer's own
// default paper and source. Built on first use; discarded when the Labels,
// Envelopes or Reports window closes so the next job starts afresh.
class PrinterDevice {
public:
    static constexpr const char* kPdfPrinter = "PDF file";

    static PrinterDevice& shared();
    static void discardShared();
    // While a recorded job plays back, the driver name reads "Preview".
    static void setPlayingBack(bool on);
    static void setBackend(const PrinterBackend& backend);  // for tests; also discards

    // "%s on %s": printer name and port (the CUPS device URI; "file" for the PDF printer).
    QStringList Printers();
    int PrinterIndex();                  // -1 when there is no printer
    void SetPrinterIndex(int index);     // -1: the system default (else the first printer)
    bool SelectPrinter(const QString& text);  // first entry containing the text, case ignored
    QStringList Bins();
    QStringList Papers();
    QList<int> PaperCodes();  // the code of each entry of Papers(), 0 where it has none
    bool SelectBin(const QString& text);
    // A paper whose name, or whose usual name ("Letter" for code 1), is the text;
    // else the first whose name contains it. Case is ignored.
    bool SelectPaper(const QString& text);
    bool selectPaperAt(int index);
    bool selectBinAt(int index);
    // Another printer's lists and its own defaults (indexes into them; -1: no
    // papers, or no source of its own), for the set-up dialog; the selection stays.
    QStringList papersOf(int printerIndex);
    QStringList binsOf(int printerIndex);
    int defaultPaperOf(int printerIndex);
    int defaultBinOf(int printerIndex);
    // A paper code (1 Letter, 9 A4, 11 A5, envelope codes), or 0 with a custom size
    // in inches within the printer's limits. False (and no change) when refused.
    bool SetPaperSize(int code, double width = 0, double height = 0);
    QString DriverName();
    QString DeviceName();
    QString Port();

    PageOrientation orientation() const { return orientation_; }
    void setOrientation(PageOrientation o) { orientation_ = o; }
    int copies() const { return copies_; }
    bool setCopies(int n);  // 1..999

    bool isPdfPrinter();
    QString bin();                     // the chosen paper source, empty for the printer's own
    QString paperName();
    QSizeF sheetInches();              // width × height as oriented
    // The strips along each edge the printer cannot reach, inches (left, top, right, bottom).
    std::array<double, 4> unprintable();
    double resolution() const;
    // Custom paper limits, inches; empty when the printer takes no custom sizes.
    QSizeF minimumPaper();
    QSizeF maximumPaper();

    // Sends a finished PDF to the selected CUPS queue, with the paper and source as
    // the queue understands them: its driver's own choices where it has a driver file.
    QString submit(const QString& pdfPath, const QString& title);

    // For the presence check.
    int printerCount() const;
    bool currentPrinterReady();
    void reselectCurrentPrinter();

private:
    PrinterDevice() = default;
    struct Entry {
        QString name, port, driver;
        bool pdf = false;
        bool isDefault = false;
    };
    struct Details {
        cups::Capabilities capabilities;
        std::vector<PaperChoice> papers;
        int defaultPaper = -1, defaultBin = -1;
    };
    struct ChosenPaper {
        PaperChoice paper;
        bool custom = false;  // a size of its own, not one of the printer's papers
    };
    void loadPrinters();
    void loadPrinterDetails();
    Details detailsOf(const Entry& e) const;
    const Details& detailsAt(int printerIndex);
    Entry* current();
    void choosePaper(const PaperChoice& p, bool custom = false);
    bool chooseCustom(const QString& name, double width, double height);

    std::optional<std::vector<Entry>> printers_;
    int index_ = -2;  // -2: nothing chosen yet
    bool detailsLoaded_ = false;
    Details details_;
    std::optional<std::pair<int, Details>> other_;  // another printer's, for the set-up dialog
    std::optional<cups::Source> bin_;
    ChosenPaper paper_{PaperChoice{QStringLiteral("Letter"), 1, QString(), QSizeF(8.5, 11), {}}};
    PageOrientation orientation_ = PageOrientation::Portrait;
    int copies_ = 1;
};

// The launching protocol's view of the shared device, whichever device is current.
// Releasing it discards the shared device and selects the same printer on the next.
PrinterSystem& devicePrinterSystem();

}  // namespace qorvel::print
