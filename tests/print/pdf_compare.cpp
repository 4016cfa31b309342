#include "pdf_compare.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>

namespace {

// Runs a rasteriser that writes "page.png" into a folder of its own; `arguments`
// gets that file's path. A null image when the tool is missing or fails.
QImage rasterise(const QString& program, const QString& package,
                 const std::function<QStringList(const QString& png)>& arguments, QString* why) {
    const QString tool = QStandardPaths::findExecutable(program);
    if (tool.isEmpty()) {
        *why = QStringLiteral("%1 (%2) is not installed").arg(program, package);
        return {};
    }
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("page.png"));
    QProcess p;
    p.start(tool, arguments(png));
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        *why = program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return {};
    }
    return QImage(png);
}

}  // namespace

QImage rasterisePdfPage(const QString& pdf, int page, int dpi, QString* why) {
    return rasterise(QStringLiteral("pdftoppm"), QStringLiteral("poppler-utils"), [&](const QString& png) {
        return QStringList{QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page),
                           QStringLiteral("-l"), QString::number(page), QStringLiteral("-png"),
                           QStringLiteral("-singlefile"), pdf, png.chopped(4)};
    }, why);
}

QImage rasterisePostScript(const QString& path, int dpi, QString* why) {
    return rasterise(QStringLiteral("gs"), QStringLiteral("ghostscript"), [&](const QString& png) {
        return QStringList{QStringLiteral("-q"), QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE"),
                           QStringLiteral("-dSAFER"), QStringLiteral("-dFirstPage=1"), QStringLiteral("-dLastPage=1"),
                           QStringLiteral("-sDEVICE=pnggray"), QStringLiteral("-r%1").arg(dpi),
                           QStringLiteral("-sOutputFile=") + png, path};
    }, why);
}

double differingShare(const QImage& a, const QImage& b, double fuzz) {
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    const int limit = int(fuzz * 255);
    size_t differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int d = std::max({std::abs(qRed(p[col]) - qRed(q[col])), std::abs(qGreen(p[col]) - qGreen(q[col])),
                                    std::abs(qBlue(p[col]) - qBlue(q[col]))});
            differing += d > limit;
        }
    }
    return double(differing) / (double(x.width()) * double(x.height()));
}

std::vector<std::vector<PdfWord>> pdfWords(const QString& pdf) {
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression tag(
        QStringLiteral(R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re"));
    std::vector<std::vector<PdfWord>> pages;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page")))
            pages.emplace_back();
        else if (!pages.empty())
            pages.back().push_back({m.captured(3), m.captured(1).toDouble() / 72, m.captured(2).toDouble() / 72});
    }
    return pages;
}
