#include "printer_device.h"

#include "print/painter_sink.h"
#include "print/paper_sizes.h"

#include <QPageSize>
#include <QRegularExpression>
#include <cmath>

namespace qorvel::print {

namespace {

std::unique_ptr<PrinterDevice> g_device;
PrinterBackend g_backend;
bool g_playingBack = false;

bool contains(const QString& text, const QString& part) { return text.contains(part, Qt::CaseInsensitive); }
bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Two sizes are one paper when they agree to within half a millimetre.
bool sameSize(QSizeF a, QSizeF b) {
    return std::abs(a.width() - b.width()) < 0.02 && std::abs(a.height() - b.height()) < 0.02;
}

QPageSize::PageSizeId standardId(QSizeF inches) {
    return QPageSize::id(inches, QPageSize::Inch, QPageSize::FuzzyMatch);
}

int paperCode(QSizeF inches) {
    const QPageSize::PageSizeId id = standardId(inches);
    return id == QPageSize::Custom ? 0 : QPageSize::windowsId(id);
}

// The program's own name for a paper with a code ("Letter"), else empty.
QString usualName(int code) {
    const auto p = paperByCode(code);
    return p ? QString::fromLatin1(p->name) : QString();
}

// Driver files name variants of a paper with a suffix ("Letter.Fullbleed").
bool borderless(const cups::Paper& p) {
    static const QRegularExpression variant(QStringLiteral("\\.[A-Za-z]"));
    return p.keyword.contains(variant) || contains(p.keyword, QStringLiteral("borderless")) ||
           contains(p.keyword, QStringLiteral("fullbleed")) || contains(p.text, QStringLiteral("borderless")) ||
           (p.margins.left == 0 && p.margins.right == 0 && p.margins.top == 0 && p.margins.bottom == 0);
}

// Which of the papers of one size stands for it: the driver's standard name for
// the size first, then one with margins (a borderless variant prints only where
// the printer can), then the first listed.
int rank(const cups::Paper& p) {
    const QPageSize::PageSizeId id = standardId(QSizeF(p.width, p.height));
    if (id != QPageSize::Custom && p.keyword == QPageSize::key(id))
        return 0;
    return borderless(p) ? 2 : 1;
}

PaperChoice choiceOf(const cups::Paper& p) {
    PaperChoice c;
    c.size = QSizeF(p.width, p.height);
    c.code = paperCode(c.size);
    c.keyword = p.keyword;
    c.margins = p.margins;
    c.name = !p.text.isEmpty() ? p.text : !usualName(c.code).isEmpty() ? usualName(c.code) : p.keyword;
    return c;
}

// Each size once: drivers list borderless and duplicate variants of one paper.
std::vector<PaperChoice> foldPapers(const std::vector<cups::Paper>& papers) {
    std::vector<PaperChoice> out;
    std::vector<int> ranks;
    for (const cups::Paper& p : papers) {
        const QSizeF size(p.width, p.height);
        size_t i = 0;
        while (i < out.size() && !sameSize(out[i].size, size))
            ++i;
        if (i == out.size()) {
            out.push_back(choiceOf(p));
            ranks.push_back(rank(p));
        } else if (rank(p) < ranks[i]) {
            out[i] = choiceOf(p);
            ranks[i] = rank(p);
        }
    }
    return out;
}

// A source as the user reads it: the driver's name, else its keyword made readable
// ("manual-envelope" becomes "Manual Envelope").
QString sourceName(const cups::Source& s) {
    if (!s.text.isEmpty())
        return s.text;
    QStringList words = s.keyword.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    for (QString& w : words)
        w[0] = w[0].toUpper();
    return words.join(QLatin1Char(' '));
}

cups::Capabilities pdfPrinterCapabilities() {
    cups::Capabilities c;
    for (const PaperCode& p : knownPapers()) {
        const QSizeF s = QPageSize(p.id).size(QPageSize::Inch);
        c.papers.push_back(cups::Paper{QString::fromLatin1(p.name), QString::fromLatin1(p.name), s.width(), s.height(), {}});
    }
    c.defaultPaper = QStringLiteral("Letter");
    c.sources.push_back(cups::Source{QStringLiteral("auto"), QStringLiteral("Automatically Select")});
    c.defaultSource = QStringLiteral("auto");
    c.customMinimum = QSizeF(0.5, 0.5);
    c.customMaximum = QSizeF(200, 200);
    return c;
}

// Inches as a driver's custom size wants them: "4.125", "9.5".
QString number(double inches) { return QString::number(inches, 'g', 6); }

}  // namespace

PrinterDevice& PrinterDevice::shared() {
    if (!g_device)
        g_device.reset(new PrinterDevice);
    return *g_device;
}

void PrinterDevice::discardShared() {
    // Forgotten in place: canvases that hold the device keep a valid one.
    if (g_device)
        *g_device = PrinterDevice();
}

void PrinterDevice::setPlayingBack(bool on) { g_playingBack = on; }

void PrinterDevice::setBackend(const PrinterBackend& backend) {
    g_backend = backend;
    discardShared();
}

void PrinterDevice::loadPrinters() {
    if (printers_)
        return;
    printers_.emplace();
    for (const cups::Destination& d : g_backend.destinations()) {
        Entry e{d.name, d.deviceUri.isEmpty() ? QStringLiteral("ipp") : d.deviceUri,
                d.makeAndModel.isEmpty() ? QStringLiteral("CUPS") : d.makeAndModel, false, d.isDefault};
        printers_->push_back(e);
    }
    printers_->push_back(Entry{QString::fromLatin1(kPdfPrinter), QStringLiteral("file"), QStringLiteral("PDF"), true, false});
}

QStringList PrinterDevice::Printers() {
    loadPrinters();
    QStringList out;
    for (const Entry& e : *printers_)
        out << QStringLiteral("%1 on %2").arg(e.name, e.port);
    return out;
}

int PrinterDevice::PrinterIndex() {
    loadPrinters();
    if (index_ == -2)
        SetPrinterIndex(-1);
    return printers_->empty() ? -1 : index_;
}

void PrinterDevice::SetPrinterIndex(int index) {
    loadPrinters();
    if (index < 0) {
        index = 0;
        for (size_t i = 0; i < printers_->size(); ++i) {
            if ((*printers_)[i].isDefault)
                index = int(i);
        }
    }
    if (index >= int(printers_->size()))
        return;
    if (index != index_) {
        index_ = index;
        // The printer's lists and its own paper and source are read when first needed.
        detailsLoaded_ = false;
        other_.reset();
    }
}

PrinterDevice::Entry* PrinterDevice::current() {
    const int i = PrinterIndex();
    return i < 0 ? nullptr : &(*printers_)[size_t(i)];
}

bool PrinterDevice::SelectPrinter(const QString& text) {
    const QStringList all = Printers();
    for (int i = 0; i < all.size(); ++i) {
        if (contains(all[i], text)) {
            SetPrinterIndex(i);
            return true;
        }
    }
    return false;
}

PrinterDevice::Details PrinterDevice::detailsOf(const Entry& e) const {
    Details d;
    d.capabilities = e.pdf ? pdfPrinterCapabilities() : g_backend.capabilities(e.name);
    const cups::Capabilities& c = d.capabilities;
    d.papers = foldPapers(c.papers);
    for (const cups::Paper& p : c.papers) {
        if (p.keyword != c.defaultPaper)
            continue;
        for (size_t i = 0; i < d.papers.size(); ++i) {
            if (sameSize(d.papers[i].size, QSizeF(p.width, p.height)))
                d.defaultPaper = int(i);
        }
    }
    for (size_t i = 0; i < c.sources.size(); ++i) {
        if (c.sources[i].keyword == c.defaultSource)
            d.defaultBin = int(i);
    }
    return d;
}

const PrinterDevice::Details& PrinterDevice::detailsAt(int printerIndex) {
    loadPrinters();
    if (printerIndex < 0 || printerIndex >= int(printers_->size())) {
        static const Details none;
        return none;
    }
    if (printerIndex == index_ && detailsLoaded_)
        return details_;
    // The set-up dialog asks for one printer's lists and defaults in turn: read it once.
    if (!other_ || other_->first != printerIndex)
        other_.emplace(printerIndex, detailsOf((*printers_)[size_t(printerIndex)]));
    return other_->second;
}

void PrinterDevice::loadPrinterDetails() {
    const Entry* e = current();  // may select the default printer, which clears the lists
    if (detailsLoaded_)
        return;
    details_ = e ? detailsOf(*e) : Details{};
    detailsLoaded_ = true;
    // The printer's own paper and source. Without a default of its own, a paper it
    // also offers stays chosen.
    bin_.reset();
    if (details_.defaultBin >= 0)
        bin_ = details_.capabilities.sources[size_t(details_.defaultBin)];
    if (details_.defaultPaper >= 0) {
        choosePaper(details_.papers[size_t(details_.defaultPaper)]);
        return;
    }
    for (const PaperChoice& p : details_.papers) {
        if (!paper_.custom && sameSize(p.size, paper_.paper.size)) {
            choosePaper(p);
            return;
        }
    }
    if (!details_.papers.empty())
        choosePaper(details_.papers.front());
}

QStringList PrinterDevice::papersOf(int printerIndex) {
    QStringList out;
    for (const PaperChoice& p : detailsAt(printerIndex).papers)
        out << p.name;
    return out;
}

QStringList PrinterDevice::binsOf(int printerIndex) {
    QStringList out;
    for (const cups::Source& s : detailsAt(printerIndex).capabilities.sources)
        out << sourceName(s);
    return out;
}

int PrinterDevice::defaultPaperOf(int printerIndex) {
    // A printer without a default paper of its own offers its first.
    const Details& d = detailsAt(printerIndex);
    return d.defaultPaper >= 0 || d.papers.empty() ? d.defaultPaper : 0;
}
int PrinterDevice::defaultBinOf(int printerIndex) { return detailsAt(printerIndex).defaultBin; }

QStringList PrinterDevice::Bins() {
    loadPrinterDetails();
    QStringList out;
    for (const cups::Source& s : details_.capabilities.sources)
        out << sourceName(s);
    return out;
}

QStringList PrinterDevice::Papers() {
    loadPrinterDetails();
    QStringList out;
    for (const PaperChoice& p : details_.papers)
        out << p.name;
    return out;
}

QList<int> PrinterDevice::PaperCodes() {
    loadPrinterDetails();
    QList<int> out;
    for (const PaperChoice& p : details_.papers)
        out << p.code;
    return out;
}

bool PrinterDevice::SelectBin(const QString& text) {
    const QStringList names = Bins();
    for (int i = 0; i < names.size(); ++i) {
        if (contains(names[i], text))
            return selectBinAt(i);
    }
    return false;
}

bool PrinterDevice::selectBinAt(int index) {
    loadPrinterDetails();
    if (index < 0 || index >= int(details_.capabilities.sources.size()))
        return false;
    bin_ = details_.capabilities.sources[size_t(index)];
    return true;
}

void PrinterDevice::choosePaper(const PaperChoice& p, bool custom) { paper_ = ChosenPaper{p, custom}; }

bool PrinterDevice::SelectPaper(const QString& text) {
    loadPrinterDetails();
    const std::vector<PaperChoice>& papers = details_.papers;
    // "Letter" means US Letter even where "US Government Letter" comes first.
    for (const PaperChoice& p : papers) {
        if (same(p.name, text)) {
            choosePaper(p);
            return true;
        }
    }
    for (const PaperChoice& p : papers) {
        if (p.code != 0 && same(usualName(p.code), text)) {
            choosePaper(p);
            return true;
        }
    }
    for (const PaperChoice& p : papers) {
        if (contains(p.name, text)) {
            choosePaper(p);
            return true;
        }
    }
    return false;
}

bool PrinterDevice::selectPaperAt(int index) {
    loadPrinterDetails();
    if (index < 0 || index >= int(details_.papers.size()))
        return false;
    choosePaper(details_.papers[size_t(index)]);
    return true;
}

bool PrinterDevice::chooseCustom(const QString& name, double width, double height) {
    // A paper the printer lists is sent as its own choice, never as a custom size.
    for (const PaperChoice& p : details_.papers) {
        if (sameSize(p.size, QSizeF(width, height))) {
            choosePaper(p);
            return true;
        }
    }
    const QSizeF lo = minimumPaper(), hi = maximumPaper();
    if (lo.isEmpty() || width < lo.width() - 1e-9 || height < lo.height() - 1e-9 || width > hi.width() + 1e-9 ||
        height > hi.height() + 1e-9)
        return false;
    PaperChoice p;
    p.name = name;
    p.code = 0;
    p.size = QSizeF(width, height);
    p.margins = details_.capabilities.customMargins;
    choosePaper(p, true);
    return true;
}

bool PrinterDevice::SetPaperSize(int code, double width, double height) {
    loadPrinterDetails();
    if (code == 0) {
        // The driver's unit: tenths of a millimetre.
        return chooseCustom(QStringLiteral("Custom"), std::round(width * 254) / 254, std::round(height * 254) / 254);
    }
    for (const PaperChoice& p : details_.papers) {
        if (p.code == code) {
            choosePaper(p);
            return true;
        }
    }
    // A known paper the printer does not list can still be had as a custom size.
    const auto known = paperByCode(code);
    if (!known)
        return false;
    const QSizeF s = QPageSize(known->id).size(QPageSize::Inch);
    return chooseCustom(QString::fromLatin1(known->name), s.width(), s.height());
}

QSizeF PrinterDevice::minimumPaper() {
    loadPrinterDetails();
    return details_.capabilities.customMinimum;
}

QSizeF PrinterDevice::maximumPaper() {
    loadPrinterDetails();
    return details_.capabilities.customMaximum;
}

double PrinterDevice::resolution() const { return units::kPrintDpi; }

QString PrinterDevice::DriverName() {
    if (g_playingBack)
        return QStringLiteral("Preview");
    const Entry* e = current();
    return e ? e->driver : QString();
}

QString PrinterDevice::DeviceName() {
    const Entry* e = current();
    return e ? e->name : QString();
}

QString PrinterDevice::Port() {
    const Entry* e = current();
    return e ? e->port : QString();
}

bool PrinterDevice::setCopies(int n) {
    if (n < 1 || n > 999)
        return false;
    copies_ = n;
    return true;
}

bool PrinterDevice::isPdfPrinter() {
    const Entry* e = current();
    return e && e->pdf;
}

QString PrinterDevice::bin() {
    loadPrinterDetails();
    return bin_ ? sourceName(*bin_) : QString();
}

QString PrinterDevice::paperName() {
    loadPrinterDetails();
    return paper_.paper.name;
}

QSizeF PrinterDevice::sheetInches() {
    loadPrinterDetails();
    const QSizeF s = paper_.paper.size.isEmpty() ? QSizeF(8.5, 11) : paper_.paper.size;
    const double shortSide = std::min(s.width(), s.height()), longSide = std::max(s.width(), s.height());
    // Custom sizes keep the shape they were given; papers stand upright in portrait.
    if (paper_.custom)
        return orientation_ == PageOrientation::Portrait ? s : s.transposed();
    return orientation_ == PageOrientation::Portrait ? QSizeF(shortSide, longSide) : QSizeF(longSide, shortSide);
}

std::array<double, 4> PrinterDevice::unprintable() {
    loadPrinterDetails();
    if (isPdfPrinter())
        return {0, 0, 0, 0};
    const cups::Margins& m = paper_.paper.margins;
    if (orientation_ == PageOrientation::Portrait)
        return {m.left, m.top, m.right, m.bottom};
    return {m.top, m.right, m.bottom, m.left};
}

QString PrinterDevice::submit(const QString& pdfPath, const QString& title) {
    const Entry* e = current();
    if (!e || e->pdf)
        return QStringLiteral("Invalid Printer");
    loadPrinterDetails();
    std::map<QString, QString> options;
    options[QStringLiteral("copies")] = QString::number(copies_);
    options[QStringLiteral("fit-to-page")] = QStringLiteral("false");
    const QSizeF size = paper_.paper.size;
    // A driver-based queue acts only on its driver's own choices; others take IPP names.
    const bool ppd = details_.capabilities.ppd;
    QString paper = paper_.paper.keyword;
    if (paper_.custom) {
        paper = ppd ? QStringLiteral("Custom.%1x%2in").arg(number(size.width()), number(size.height()))
                    : cups::customMediaName(size.width(), size.height());
    }
    if (!paper.isEmpty())
        options[ppd ? QStringLiteral("PageSize") : QStringLiteral("media")] = paper;
    if (bin_)
        options[ppd ? QStringLiteral("InputSlot") : QStringLiteral("media-source")] = bin_->keyword;
    return g_backend.submit(e->name, pdfPath, title, options);
}

int PrinterDevice::printerCount() const {
    if (!printers_)
        const_cast<PrinterDevice*>(this)->loadPrinters();
    return int(printers_->size());
}

bool PrinterDevice::currentPrinterReady() { return current() != nullptr; }

void PrinterDevice::reselectCurrentPrinter() {
    const int i = index_;
    index_ = -2;
    SetPrinterIndex(i < 0 ? -1 : i);
}

PrinterSystem& devicePrinterSystem() {
    // Forwards to whichever device is current, so discarding the device is safe.
    struct Forwarder final : PrinterSystem {
        int printerCount() const override { return PrinterDevice::shared().printerCount(); }
        bool currentPrinterReady() override { return PrinterDevice::shared().currentPrinterReady(); }
        void reselectCurrentPrinter() override { PrinterDevice::shared().reselectCurrentPrinter(); }
        int printerIndex() override { return PrinterDevice::shared().PrinterIndex(); }
        void setPrinterIndex(int index) override { PrinterDevice::shared().SetPrinterIndex(index); }
        void releaseDevice() override {
            const int kept = PrinterDevice::shared().PrinterIndex();
            PrinterDevice::discardShared();
            if (kept >= 0)
                PrinterDevice::shared().SetPrinterIndex(kept);
        }
    };
    static Forwarder forwarder;
    return forwarder;
}

}  // namespace qorvel::print
