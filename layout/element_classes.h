#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct QMetaObject;

// The element classes a layout reader can create, by class name. There is one
// registry for the whole program; each kind of surface adds its classes when it is
// constructed (adding one twice is harmless), so a layout holding a class that no
// surface of the running program has registered cannot be read.
//
// A new surface kind registers its list in its constructor:
//     RegisterElementClasses(EnvelopeSurfaceClasses());
namespace qorvel::layout {

void RegisterElementClasses(const QList<const QMetaObject*>& classes);
// nullptr when no surface has registered the class (any letter case).
const QMetaObject* FindElementClass(const QString& className);
// Every class name registered, sorted.
QStringList RegisteredElementClasses();
// Tests start from an empty registry.
void ForgetElementClasses();

// The class name a layout file uses ("TGPLabel", without the C++ namespace).
QString ElementClassName(const QMetaObject& mo);

// The lists each surface kind registers.
QList<const QMetaObject*> LabelSurfaceClasses();
// The mailer's barcode (Intelligent Mail), which every surface of mail pieces adds to
// its own list: the label surface's holds it.
QList<const QMetaObject*> MailPieceBarcodeClasses();
QList<const QMetaObject*> EnvelopeSurfaceClasses();
QList<const QMetaObject*> ReportBandClasses();

// Every element class of the program: what a tool that reads any layout registers.
void RegisterEveryElementClass();

}  // namespace qorvel::layout
