#include "layout_cursors.h"

#include <QPixmap>

static void initCursorResources() { Q_INIT_RESOURCE(cursors); }

namespace qorvel::layout {

namespace {
QCursor fromResource(const char* name, int hotX, int hotY) {
    initCursorResources();
    const QPixmap pixmap(QString::fromLatin1(":/cursors/%1.xpm").arg(QLatin1String(name)));
    return pixmap.isNull() ? QCursor(Qt::PointingHandCursor) : QCursor(pixmap, hotX, hotY);
}
}  // namespace

QCursor handGrabCursor() {
    static const QCursor c = fromResource("handgrab", 8, 8);
    return c;
}

QCursor handPointCursor() {
    static const QCursor c = fromResource("handpoint", 7, 0);
    return c;
}

}  // namespace qorvel::layout
