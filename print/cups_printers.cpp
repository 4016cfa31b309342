#include "cups_printers.h"

#include <cups/cups.h>
#include <cups/ppd.h>
#include <cmath>
#include <cstring>
#include <unistd.h>

// libcups marks its PPD reader deprecated, yet it is the only way a client reads a
// queue's own option choices, and those are what a driver-based queue acts on.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace qorvel::print::cups {

namespace {

// Every call gets its own destination list and frees it.
struct Dests {
    cups_dest_t* list = nullptr;
    int count = 0;
    Dests() { count = cupsGetDests2(CUPS_HTTP_DEFAULT, &list); }
    ~Dests() { cupsFreeDests(count, list); }
    cups_dest_t* find(const QString& name) const {
        return cupsGetDest(name.toUtf8().constData(), nullptr, count, list);
    }
};

template <typename Fn>
void withInfo(const QString& printer, Fn fn) {
    Dests dests;
    cups_dest_t* dest = dests.find(printer);
    if (!dest)
        return;
    // Queues of the local server answer through it; others need their own connection.
    if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        fn(CUPS_HTTP_DEFAULT, dest, info);
        cupsFreeDestInfo(info);
        return;
    }
    http_t* http = cupsConnectDest(dest, CUPS_DEST_FLAGS_NONE, 3000, nullptr, nullptr, 0, nullptr, nullptr);
    if (!http)
        return;
    if (cups_dinfo_t* info = cupsCopyDestInfo(http, dest)) {
        fn(http, dest, info);
        cupsFreeDestInfo(info);
    }
    httpClose(http);
}

double hundredthsOfMm(int v) { return v / 2540.0; }
double points(double v) { return v / 72.0; }
QString text(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

// Reads the queue's PPD; false when it has none (a queue that is only an IPP printer).
bool readPpd(const QString& printer, Capabilities& out) {
    char path[1024] = "";
    time_t modified = 0;
    const http_status_t status =
        cupsGetPPD3(CUPS_HTTP_DEFAULT, printer.toUtf8().constData(), &modified, path, sizeof path);
    if (status != HTTP_STATUS_OK) {
        if (path[0])
            unlink(path);
        return false;
    }
    ppd_file_t* ppd = ppdOpenFile(path);
    unlink(path);
    if (!ppd)
        return false;
    ppdMarkDefaults(ppd);
    out.ppd = true;

    ppd_option_t* sizes = ppdFindOption(ppd, "PageSize");
    for (int i = 0; i < ppd->num_sizes; ++i) {
        const ppd_size_t& s = ppd->sizes[i];
        if (std::strcmp(s.name, "Custom") == 0)
            continue;
        Paper p;
        p.keyword = text(s.name);
        if (const ppd_choice_t* c = sizes ? ppdFindChoice(sizes, s.name) : nullptr)
            p.text = text(c->text);
        p.width = points(s.width);
        p.height = points(s.length);
        p.margins = Margins{points(s.left), points(s.width - s.right), points(s.length - s.top), points(s.bottom)};
        out.papers.push_back(p);
    }
    if (const ppd_choice_t* c = ppdFindMarkedChoice(ppd, "PageSize"))
        out.defaultPaper = text(c->choice);

    if (const ppd_option_t* inputSlots = ppdFindOption(ppd, "InputSlot")) {
        for (int i = 0; i < inputSlots->num_choices; ++i)
            out.sources.push_back(Source{text(inputSlots->choices[i].choice), text(inputSlots->choices[i].text)});
    }
    if (const ppd_choice_t* c = ppdFindMarkedChoice(ppd, "InputSlot"))
        out.defaultSource = text(c->choice);

    if (ppd->variable_sizes) {
        out.customMinimum = QSizeF(points(ppd->custom_min[0]), points(ppd->custom_min[1]));
        out.customMaximum = QSizeF(points(ppd->custom_max[0]), points(ppd->custom_max[1]));
        // HWMargins: left, bottom, right, top.
        out.customMargins = Margins{points(ppd->custom_margins[0]), points(ppd->custom_margins[2]),
                                    points(ppd->custom_margins[3]), points(ppd->custom_margins[1])};
    }
    ppdClose(ppd);
    return true;
}

void readIpp(const QString& printer, Capabilities& out) {
    withInfo(printer, [&](http_t* http, cups_dest_t* dest, cups_dinfo_t* info) {
        const int n = cupsGetDestMediaCount(http, dest, info, CUPS_MEDIA_FLAGS_DEFAULT);
        for (int i = 0; i < n; ++i) {
            cups_size_t s;
            if (!cupsGetDestMediaByIndex(http, dest, info, i, CUPS_MEDIA_FLAGS_DEFAULT, &s))
                continue;
            Paper p;
            p.keyword = text(s.media);
            p.text = text(cupsLocalizeDestMedia(http, dest, info, CUPS_MEDIA_FLAGS_DEFAULT, &s));
            if (p.text.isEmpty()) {
                if (const pwg_media_t* m = pwgMediaForPWG(s.media))
                    p.text = text(m->ppd);
            }
            p.width = hundredthsOfMm(s.width);
            p.height = hundredthsOfMm(s.length);
            p.margins = Margins{hundredthsOfMm(s.left), hundredthsOfMm(s.right), hundredthsOfMm(s.top),
                                hundredthsOfMm(s.bottom)};
            out.papers.push_back(p);
        }
        cups_size_t def;
        if (cupsGetDestMediaDefault(http, dest, info, CUPS_MEDIA_FLAGS_DEFAULT, &def))
            out.defaultPaper = text(def.media);

        if (ipp_attribute_t* a = cupsFindDestSupported(http, dest, info, CUPS_MEDIA_SOURCE)) {
            for (int i = 0; i < ippGetCount(a); ++i) {
                const char* keyword = ippGetString(a, i, nullptr);
                const char* name = cupsLocalizeDestValue(http, dest, info, CUPS_MEDIA_SOURCE, keyword);
                // An unknown value is answered with the keyword itself.
                out.sources.push_back(Source{text(keyword), name && std::strcmp(name, keyword) ? text(name) : QString()});
            }
        }
        if (ipp_attribute_t* a = cupsFindDestDefault(http, dest, info, CUPS_MEDIA_SOURCE))
            out.defaultSource = text(ippGetString(a, 0, nullptr));

        // The custom range travels as two pseudo media names.
        if (ipp_attribute_t* a = cupsFindDestSupported(http, dest, info, CUPS_MEDIA)) {
            for (int i = 0; i < ippGetCount(a); ++i) {
                const char* name = ippGetString(a, i, nullptr);
                const pwg_media_t* m = name ? pwgMediaForPWG(name) : nullptr;
                if (!m)
                    continue;
                const QSizeF size(hundredthsOfMm(m->width), hundredthsOfMm(m->length));
                if (std::strncmp(name, "custom_min_", 11) == 0)
                    out.customMinimum = size;
                else if (std::strncmp(name, "custom_max_", 11) == 0)
                    out.customMaximum = size;
            }
        }
        if (out.customMinimum.isEmpty() || out.customMaximum.isEmpty())
            out.customMinimum = out.customMaximum = QSizeF();
        for (const Paper& p : out.papers) {
            if (p.margins.left > 0 || p.margins.top > 0) {
                out.customMargins = p.margins;
                break;
            }
        }
    });
}

}  // namespace

std::vector<Destination> destinations() {
    std::vector<Destination> out;
    Dests dests;
    for (int i = 0; i < dests.count; ++i) {
        const cups_dest_t& d = dests.list[i];
        if (d.instance)
            continue;
        Destination x;
        x.name = QString::fromUtf8(d.name);
        x.isDefault = d.is_default != 0;
        x.deviceUri = text(cupsGetOption("device-uri", d.num_options, d.options));
        x.makeAndModel = text(cupsGetOption("printer-make-and-model", d.num_options, d.options));
        out.push_back(x);
    }
    return out;
}

Capabilities capabilities(const QString& printer) {
    Capabilities out;
    if (!readPpd(printer, out))
        readIpp(printer, out);
    return out;
}

QString customMediaName(double widthInches, double heightInches) {
    char name[256];
    pwgFormatSizeName(name, sizeof name, "custom", nullptr, int(std::lround(widthInches * 2540)),
                      int(std::lround(heightInches * 2540)), nullptr);
    return QString::fromUtf8(name);
}

QString submitPdf(const QString& printer, const QString& pdfPath, const QString& title,
                  const std::map<QString, QString>& options) {
    cups_option_t* opts = nullptr;
    int n = 0;
    for (const auto& [k, v] : options)
        n = cupsAddOption(k.toUtf8().constData(), v.toUtf8().constData(), n, &opts);
    const int job = cupsPrintFile(printer.toUtf8().constData(), pdfPath.toUtf8().constData(),
                                  title.left(31).toUtf8().constData(), n, opts);
    cupsFreeOptions(n, opts);
    if (job == 0)
        return QString::fromUtf8(cupsLastErrorString());
    return {};
}

}  // namespace qorvel::print::cups
