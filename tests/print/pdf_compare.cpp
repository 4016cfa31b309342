#include "pdf_compare.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>

QImage rasterisePdfPage(const QString& pdf, int page, int dpi, QString* why) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (tool.isEmpty()) {
        *why = QStringLiteral("pdftoppm (poppler-utils) is not installed");
        return {};
    }
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    QProcess p;
    p.start(tool, {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QString::number(page),
                   QStringLiteral("-l"), QString::number(page), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                   pdf, prefix});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        *why = QStringLiteral("pdftoppm failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return {};
    }
    return QImage(prefix + QStringLiteral(".png"));
}

QImage rasterisePostScript(const QString& path, int dpi, QString* why) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("gs"));
    if (tool.isEmpty()) {
        *why = QStringLiteral("gs (ghostscript) is not installed");
        return {};
    }
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("page.png"));
    QProcess p;
    p.start(tool, {QStringLiteral("-q"), QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dSAFER"),
                   QStringLiteral("-dFirstPage=1"), QStringLiteral("-dLastPage=1"), QStringLiteral("-sDEVICE=pnggray"),
                   QStringLiteral("-r%1").arg(dpi), QStringLiteral("-sOutputFile=") + png, path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        *why = QStringLiteral("gs failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return {};
    }
    return QImage(png);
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
