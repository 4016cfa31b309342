#include "labels/label_art.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace qorvel::labels {

QString labelArtPath(const QString& art) {
    const QString name = art.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    return name.isEmpty() ? QString() : QStringLiteral(":/label-art/%1.svg").arg(name);
}

bool hasLabelArt(const QString& art) {
    const QString path = labelArtPath(art);
    return !path.isEmpty() && QFile::exists(path);
}

QImage labelArtImage(const QString& art, QSize area) {
    if (!hasLabelArt(art) || area.isEmpty())
        return {};
    QSvgRenderer svg(labelArtPath(art));
    if (!svg.isValid())
        return {};
    // The picture at its own size (pixels at zoom 1), on white.
    QImage picture(svg.defaultSize(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter p(&picture);
        svg.render(&p);
    }
    QImage shown(area, QImage::Format_RGB32);
    shown.fill(Qt::white);
    const int w = std::min(area.width(), picture.width()), h = std::min(area.height(), picture.height());
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < h; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < w; ++x)
            to[x] = from[x] == white ? white : kArtColor;
    }
    return shown;
}

}  // namespace qorvel::labels
