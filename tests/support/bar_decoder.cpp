#include "bar_decoder.h"

#include "layout/intelligent_mail.h"
#include "layout/intelligent_mail_tables.h"
#include "layout/postnet.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

using namespace qorvel;

namespace {

// Bars narrower or shorter than these are specks of noise, not printed bars.
constexpr double kMinimumBarWidth = 0.005;   // inches
constexpr double kMinimumBarHeight = 0.015;  // inches
constexpr double kHalfDark = 0.5;

struct Run {
    int first = 0, last = -1;
    int length() const { return last - first + 1; }
};

// The longest stretch of a profile that is at least half dark.
std::optional<Run> longestDarkRun(const std::vector<double>& p) {
    std::optional<Run> best;
    Run current;
    bool inRun = false;
    for (int i = 0; i < int(p.size()); ++i) {
        if (p[i] >= kHalfDark) {
            if (!inRun)
                current.first = i;
            inRun = true;
            current.last = i;
            if (!best || current.length() > best->length())
                best = current;
        } else {
            inRun = false;
        }
    }
    return best;
}

// Where the profile crosses half dark at the ends of a run, in pixels from the
// profile's start, taking pixel centres at k + 0.5 and interpolating between them.
double risingEdge(const std::vector<double>& p, int first) {
    if (first == 0)
        return 0;
    return (first - 0.5) + (kHalfDark - p[first - 1]) / (p[first] - p[first - 1]);
}

double fallingEdge(const std::vector<double>& p, int last) {
    if (last + 1 >= int(p.size()))
        return double(p.size());
    return (last + 0.5) + (p[last] - kHalfDark) / (p[last] - p[last + 1]);
}

class Darkness {
public:
    explicit Darkness(const QImage& image) : grey_(image.convertToFormat(QImage::Format_Grayscale8)) {}
    QRect rect() const { return grey_.rect(); }
    double at(int x, int y) const { return (255 - grey_.constScanLine(y)[x]) / 255.0; }
    // Mean darkness of row y over columns x0..x1, and of column x over rows y0..y1.
    double row(int y, int x0, int x1) const {
        double sum = 0;
        for (int x = x0; x <= x1; ++x)
            sum += at(x, y);
        return sum / (x1 - x0 + 1);
    }
    double column(int x, int y0, int y1) const {
        double sum = 0;
        for (int y = y0; y <= y1; ++y)
            sum += at(x, y);
        return sum / (y1 - y0 + 1);
    }

private:
    QImage grey_;
};

QRect pixelRegion(const QRectF& region, double dpi, const QRect& image) {
    if (region.isEmpty())
        return image;
    const QPoint topLeft(int(std::floor(region.left() * dpi)), int(std::floor(region.top() * dpi)));
    const QPoint bottomRight(int(std::ceil(region.right() * dpi)) - 1, int(std::ceil(region.bottom() * dpi)) - 1);
    return QRect(topLeft, bottomRight) & image;
}

// Measures one bar whose columns x0..x1 hold ink inside `area`.
std::optional<FoundBar> measureBar(const Darkness& dark, const QRect& area, int x0, int x1, double dpi) {
    // Down the bar's inner columns, clear of its blurred sides.
    const int inner0 = x1 - x0 >= 2 ? x0 + 1 : x0, inner1 = x1 - x0 >= 2 ? x1 - 1 : x1;
    std::vector<double> down;
    for (int y = area.top(); y <= area.bottom(); ++y)
        down.push_back(dark.row(y, inner0, inner1));
    const std::optional<Run> rows = longestDarkRun(down);
    if (!rows)
        return std::nullopt;

    // Across the bar's body, clear of its blurred ends.
    const int body0 = area.top() + (rows->length() > 2 ? rows->first + 1 : rows->first);
    const int body1 = area.top() + (rows->length() > 2 ? rows->last - 1 : rows->last);
    const int across0 = std::max(area.left(), x0 - 1), across1 = std::min(area.right(), x1 + 1);
    std::vector<double> across;
    for (int x = across0; x <= across1; ++x)
        across.push_back(dark.column(x, body0, body1));
    const std::optional<Run> columns = longestDarkRun(across);
    if (!columns)
        return std::nullopt;

    FoundBar bar;
    bar.left = (across0 + risingEdge(across, columns->first)) / dpi;
    bar.right = (across0 + fallingEdge(across, columns->last)) / dpi;
    bar.top = (area.top() + risingEdge(down, rows->first)) / dpi;
    bar.bottom = (area.top() + fallingEdge(down, rows->last)) / dpi;
    if (bar.width() < kMinimumBarWidth || bar.height() < kMinimumBarHeight)
        return std::nullopt;
    return bar;
}

double meanOf(const std::vector<double>& values) {
    if (values.empty())
        return 0;
    double sum = 0;
    for (double v : values)
        sum += v;
    return sum / double(values.size());
}

// Centre to centre over the whole row, so that one ragged edge hardly counts.
double meanPitch(const std::vector<FoundBar>& bars) {
    if (bars.size() < 2)
        return 0;
    return (bars.back().centre() - bars.front().centre()) / double(bars.size() - 1);
}

double meanWidth(const std::vector<FoundBar>& bars) {
    std::vector<double> widths;
    for (const FoundBar& b : bars)
        widths.push_back(b.width());
    return meanOf(widths);
}

QString digitOfBars(const QString& fiveBars) {
    static const QHash<QString, QString> digits = [] {
        QHash<QString, QString> h;
        for (int d = 0; d <= 9; ++d)
            h.insert(layout::postNetBarString(QString::number(d)).mid(1, 5), QString::number(d));
        return h;
    }();
    return digits.value(fiveBars);
}

engine::Status decodeError(const QString& text) { return engine::Status::Error(text.toStdString()); }

}  // namespace

std::vector<FoundBar> findBars(const QImage& image, double dpi, const QRectF& region) {
    const Darkness dark(image);
    const QRect area = pixelRegion(region, dpi, dark.rect());
    const auto inked = [&](int x) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (dark.at(x, y) >= kHalfDark)
                return true;
        return false;
    };
    // Neighbouring inked columns make one bar; the step past the right edge closes the last.
    std::vector<FoundBar> bars;
    int runStart = -1;
    for (int x = area.left(); x <= area.right() + 1; ++x) {
        const bool ink = x <= area.right() && inked(x);
        if (ink && runStart < 0)
            runStart = x;
        if (!ink && runStart >= 0) {
            if (std::optional<FoundBar> bar = measureBar(dark, area, runStart, x - 1, dpi))
                bars.push_back(*bar);
            runStart = -1;
        }
    }
    return bars;
}

PostNetReading readPostNet(const std::vector<FoundBar>& bars) {
    PostNetReading r;
    if (bars.empty())
        return r;
    const auto [lowest, highest] = std::minmax_element(bars.begin(), bars.end(), [](const FoundBar& a, const FoundBar& b) {
        return a.height() < b.height();
    });
    const double threshold = (lowest->height() + highest->height()) / 2;
    std::vector<double> tall, small;
    for (const FoundBar& b : bars) {
        const bool isTall = b.height() > threshold;
        r.bars += isTall ? QLatin1Char('F') : QLatin1Char('H');
        (isTall ? tall : small).push_back(b.height());
    }
    r.pitch = meanPitch(bars);
    r.width = meanWidth(bars);
    r.tallHeight = meanOf(tall);
    r.shortHeight = meanOf(small);
    return r;
}

ImbReading readIntelligentMail(const std::vector<FoundBar>& bars) {
    ImbReading r;
    if (bars.empty())
        return r;
    double top = bars.front().top, bottom = bars.front().bottom;
    for (const FoundBar& b : bars) {
        top = std::min(top, b.top);
        bottom = std::max(bottom, b.bottom);
    }
    // The tracker's ends stand a third of the full height in from the top and the
    // bottom; a sixth tells them from the ends of the tallest bars.
    const double margin = (bottom - top) / 6;
    std::vector<double> full, ascender, descender, tracker;
    for (const FoundBar& b : bars) {
        const bool up = b.top - top < margin, down = bottom - b.bottom < margin;
        const char kind = up ? (down ? 'F' : 'A') : (down ? 'D' : 'T');
        r.bars += QLatin1Char(kind);
        (kind == 'F' ? full : kind == 'A' ? ascender : kind == 'D' ? descender : tracker).push_back(b.height());
    }
    r.pitch = meanPitch(bars);
    r.width = meanWidth(bars);
    r.space = r.pitch - r.width;
    r.fullHeight = meanOf(full);
    r.ascenderHeight = meanOf(ascender);
    r.descenderHeight = meanOf(descender);
    r.trackerHeight = meanOf(tracker);
    return r;
}

qorvel::engine::Result<QString> decodePostNetBars(const QString& bars) {
    if (bars.size() < 7 || (bars.size() - 2) % 5 != 0)
        return decodeError(QStringLiteral("%1 bars are no POSTNET code: it has 5 per digit and two frame bars.")
                               .arg(bars.size()));
    if (!bars.startsWith(QLatin1Char('F')) || !bars.endsWith(QLatin1Char('F')))
        return decodeError(QStringLiteral("The POSTNET bars \"%1\" lack a tall frame bar at an end.").arg(bars));
    QString digits;
    int sum = 0;
    for (qsizetype i = 1; i + 1 < bars.size(); i += 5) {
        const QString digit = digitOfBars(bars.mid(i, 5));
        if (digit.isEmpty())
            return decodeError(
                QStringLiteral("Bars %1 to %2 (%3) are no POSTNET digit.").arg(i + 1).arg(i + 5).arg(bars.mid(i, 5)));
        digits += digit;
        sum += digit.toInt();
    }
    if (sum % 10 != 0)
        return decodeError(
            QStringLiteral("The POSTNET digits %1 fail their correction digit: they sum to %2, not a multiple of ten.")
                .arg(digits)
                .arg(sum));
    return digits;
}

qorvel::engine::Result<ImbCodes> decodeIntelligentMailBars(const QString& bars) {
    using namespace qorvel::layout;
    if (bars.size() != kImbBarCount)
        return decodeError(QStringLiteral("%1 bars are no Intelligent Mail barcode: it has 65.").arg(bars.size()));

    std::array<unsigned, kImbCharacterCount> characters{};
    for (int i = 0; i < kImbBarCount; ++i) {
        const char kind = bars[i].toLatin1();
        if (!QByteArrayView("ADFT").contains(kind))
            return decodeError(QStringLiteral("Bar %1 is \"%2\", not A, D, F or T.").arg(i + 1).arg(bars[i]));
        const ImbBarSource& s = kImbBarSources[i];
        if (kind == 'F' || kind == 'D')
            characters[s.descenderCharacter] |= 1u << s.descenderBit;
        if (kind == 'F' || kind == 'A')
            characters[s.ascenderCharacter] |= 1u << s.ascenderBit;
    }

    // A character is a codeword's, or written inverted for a set frame check bit.
    static const std::vector<int> codewordOf = [] {
        std::vector<int> c(1u << kImbCharacterBits, -1);
        const auto& table = imbCodewordCharacters();
        for (int i = 0; i < kImbCodewordRange; ++i)
            c[table[i]] = i;
        return c;
    }();
    const unsigned allBits = (1u << kImbCharacterBits) - 1;
    std::array<long long, kImbCharacterCount> codewords{};
    for (int i = 0; i < kImbCharacterCount; ++i) {
        int codeword = codewordOf[characters[i]];
        if (codeword < 0)
            codeword = codewordOf[~characters[i] & allBits];
        if (codeword < 0)
            return decodeError(QStringLiteral("Character %1 of the bars is none of the code's characters.")
                                   .arg(QChar('A' + i)));
        codewords[i] = codeword;
    }
    if (codewords[9] % 2 != 0)
        return decodeError(QStringLiteral("The bars read upside down or mirrored (codeword J is odd)."));
    codewords[9] /= 2;
    if (codewords[0] >= 659)
        codewords[0] -= 659;

    __extension__ using Number = unsigned __int128;
    Number n = Number(codewords[0]);
    for (int i = 1; i <= 8; ++i)
        n = n * 1365 + Number(codewords[i]);
    n = n * 636 + Number(codewords[9]);

    QString tracking(kImbTrackingLength, QLatin1Char('0'));
    for (int i = kImbTrackingLength - 1; i >= 2; --i) {
        tracking[i] = QChar('0' + int(n % 10));
        n /= 10;
    }
    tracking[1] = QChar('0' + int(n % 5));
    n /= 5;
    tracking[0] = QChar('0' + int(n % 10));
    n /= 10;

    // The routing lengths take consecutive ranges of the remaining number.
    const auto digits = [](Number value, int width) {
        return QString::number(static_cast<qulonglong>(value)).rightJustified(width, QLatin1Char('0'));
    };
    QString routing;
    if (n > 1000100000)
        routing = digits(n - 1000100001, 11);
    else if (n > 100000)
        routing = digits(n - 100001, 9);
    else if (n > 0)
        routing = digits(n - 1, 5);

    // The frame check is the encoder's: the codes must give these very bars back.
    const engine::Result<QString> again = intelligentMailBars(tracking, routing);
    if (!again || *again != bars)
        return decodeError(QStringLiteral("The bars fail their frame check."));
    return ImbCodes{tracking, routing};
}
