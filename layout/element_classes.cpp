#include "layout/element_classes.h"

#include "layout/counter_label.h"
#include "layout/data_elements.h"
#include "layout/date_time_label.h"
#include "layout/fim_element.h"
#include "layout/image_element.h"
#include "layout/imb_element.h"
#include "layout/line_element.h"
#include "layout/multi_line_label.h"
#include "layout/plain_label.h"
#include "layout/postnet_element.h"
#include "layout/shape_element.h"
#include "layout/symbol_label.h"

#include <QHash>

namespace qorvel::layout {

namespace {

QHash<QString, const QMetaObject*>& registry() {
    static QHash<QString, const QMetaObject*> classes;
    return classes;
}

}  // namespace

QString ElementClassName(const QMetaObject& mo) {
    const QString full = QString::fromLatin1(mo.className());
    return full.mid(full.lastIndexOf(QLatin1Char(':')) + 1);
}

void RegisterElementClasses(const QList<const QMetaObject*>& classes) {
    for (const QMetaObject* mo : classes)
        registry().insert(ElementClassName(*mo).toUpper(), mo);
}

const QMetaObject* FindElementClass(const QString& className) { return registry().value(className.toUpper()); }

QStringList RegisteredElementClasses() {
    QStringList names;
    for (const QMetaObject* mo : std::as_const(registry()))
        names << ElementClassName(*mo);
    names.sort();
    return names;
}

void ForgetElementClasses() { registry().clear(); }

QList<const QMetaObject*> LabelSurfaceClasses() {
    const QList<const QMetaObject*> own = {
        &TGLineShape::staticMetaObject,      &TGPostNetBarCode::staticMetaObject,
        &TGImage::staticMetaObject,          &TGLabelShapes::staticMetaObject,
        &TGPLabel::staticMetaObject,         &TGPDLabel::staticMetaObject,
        &TGCounterLabel::staticMetaObject,   &TGSymbolLabel::staticMetaObject,
        &TGMultiLineLabel::staticMetaObject, &TGDMultiLineLabel::staticMetaObject,
        &TGDMultiLineAddressLabel::staticMetaObject};
    return own + MailPieceBarcodeClasses();
}

QList<const QMetaObject*> MailPieceBarcodeClasses() { return {&TGIMBarCode::staticMetaObject}; }

QList<const QMetaObject*> EnvelopeSurfaceClasses() {
    const QList<const QMetaObject*> own = {
        &TGLineShape::staticMetaObject,      &TGPostNetBarCode::staticMetaObject,
        &TGFIMBarCode::staticMetaObject,     &TGImage::staticMetaObject,
        &TGLabelShapes::staticMetaObject,    &TGPLabel::staticMetaObject,
        &TGPDLabel::staticMetaObject,        &TGMultiLineLabel::staticMetaObject,
        &TGDMultiLineAddressLabel::staticMetaObject};
    return own + MailPieceBarcodeClasses();
}

QList<const QMetaObject*> ReportBandClasses() {
    return {&TGLineShape::staticMetaObject,       &TGImage::staticMetaObject,
            &TGPLabel::staticMetaObject,          &TGPDLabel::staticMetaObject,
            &TGDMultiLineLabel::staticMetaObject, &TGDateTimeLabel::staticMetaObject,
            &TGPageNumberLabel::staticMetaObject, &Trpshapes::staticMetaObject,
            &TGSymbolLabel::staticMetaObject};
}

void RegisterEveryElementClass() {
    RegisterElementClasses(LabelSurfaceClasses());
    RegisterElementClasses(EnvelopeSurfaceClasses());
    RegisterElementClasses(ReportBandClasses());
    RegisterElementClasses(MailPieceBarcodeClasses());
}

}  // namespace qorvel::layout
