#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

// What the print system (CUPS) says about its queues. Every call answers empty when
// no CUPS server runs.
namespace qorvel::print::cups {

struct Destination {
    QString name;
    QString deviceUri;
    QString makeAndModel;
    bool isDefault = false;
};

// Strips along the edges of a sheet that a printer cannot reach, inches.
struct Margins {
    double left = 0, right = 0, top = 0, bottom = 0;
};

// One paper size a queue offers.
struct Paper {
    QString keyword;  // what the queue is sent: a PPD PageSize choice ("Letter") or an IPP media name
    QString text;     // the driver's own name for it ("US Letter"); empty when it gives none
    double width = 0, height = 0;  // inches, as the driver lists it
    Margins margins;
};

// One paper source.
struct Source {
    QString keyword;  // a PPD InputSlot choice ("Manual") or an IPP media-source keyword
    QString text;     // the driver's own name; empty when it gives none
};

// What a queue offers. Queues with a driver file (PPD) are read from it, because only
// its own choices reach the printer as asked; other queues from their IPP attributes.
struct Capabilities {
    bool ppd = false;  // keywords are PPD choices; else IPP keywords
    std::vector<Paper> papers;
    std::vector<Source> sources;
    QString defaultPaper, defaultSource;  // keywords; empty when the queue names none
    QSizeF customMinimum, customMaximum;  // inches; both empty when custom sizes are not offered
    Margins customMargins;
};

std::vector<Destination> destinations();
Capabilities capabilities(const QString& printer);

// The IPP name of a custom paper size ("custom_4.125x9.5in_4.125x9.5in").
QString customMediaName(double widthInches, double heightInches);

// Sends a PDF file to a queue with job options (PPD options such as "PageSize" and
// "InputSlot", or IPP ones such as "media"). Returns an empty string or the reason it failed.
QString submitPdf(const QString& printer, const QString& pdfPath, const QString& title,
                  const std::map<QString, QString>& options);

}  // namespace qorvel::print::cups
