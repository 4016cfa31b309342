#include "fake_filer.h"

#include "layout/base_panel.h"
#include "layout/counter_label.h"
#include "layout/data_elements.h"
#include "layout/date_time_label.h"
#include "layout/graphic_control.h"
#include "layout/multi_line_label.h"
#include "layout/plain_label.h"
#include "layout/symbol_label.h"

#include <QFile>
#include <QMetaProperty>

using namespace qorvel;
using namespace qorvel::layout;

namespace {

const QMetaObject* classByName(const QString& name) {
    static const QMetaObject* const kClasses[] = {
        &TGPLabel::staticMetaObject,        &TGSymbolLabel::staticMetaObject,    &TGCounterLabel::staticMetaObject,
        &TGDateTimeLabel::staticMetaObject, &TGPageNumberLabel::staticMetaObject, &TGMultiLineLabel::staticMetaObject,
        &TGPDLabel::staticMetaObject,       &TGDMultiLineLabel::staticMetaObject,
        &TGDMultiLineAddressLabel::staticMetaObject,
    };
    for (const QMetaObject* mo : kClasses)
        if (name == QLatin1String(mo->className()).mid(QLatin1String(mo->className()).lastIndexOf(':') + 1))
            return mo;
    return nullptr;
}

}  // namespace

FakeFiler::FakeFiler() { setLayoutFiler(this); }
FakeFiler::~FakeFiler() { setLayoutFiler(nullptr); }

FakeFiler::Element FakeFiler::record(const TGGraphicControl& e) {
    Element out;
    const QMetaObject* mo = e.metaObject();
    const QString cls = QString::fromLatin1(mo->className());
    out.className = cls.mid(cls.lastIndexOf(QLatin1Char(':')) + 1);
    out.name = e.Name();
    for (int i = TGGraphicControl::staticMetaObject.propertyOffset(); i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        out.properties.emplace_back(QString::fromLatin1(p.name()), p.read(&e));
    }
    return out;
}

TGGraphicControl* FakeFiler::build(const Element& e, TGBasePanel& surface, bool paste) {
    const QMetaObject* mo = classByName(e.className);
    if (!mo)
        return nullptr;
    auto* el = qobject_cast<TGGraphicControl*>(mo->newInstance(Q_ARG(QWidget*, &surface)));
    if (!el)
        return nullptr;
    el->SetReading(true);
    for (const auto& [name, value] : e.properties)
        el->setProperty(name.toLatin1().constData(), value);
    for (int n = 0; n <= 1000; ++n) {
        const QString name = QStringLiteral("Component%1").arg(n);
        if (!surface.Owner()->findChild<QObject*>(name)) {
            el->SetName(name);
            break;
        }
    }
    if (paste)
        el->SetBounds(el->Left() + 15, el->Top() + 15, el->Width(), el->Height());
    el->Loaded();
    return el;
}

engine::Status FakeFiler::writeElements(const QString& path, const QList<TGGraphicControl*>& elements) {
    std::vector<Element> list;
    for (const TGGraphicControl* e : elements)
        list.push_back(record(*e));
    files[path] = list;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return engine::Status::Error("cannot write " + path.toStdString());
    f.write("element list");
    return engine::Status::Ok();
}

engine::Status FakeFiler::readElements(const QString& path, TGBasePanel& surface, bool paste) {
    if (!files.contains(path))
        return engine::Status::Error("Invalid stream format");
    for (const Element& e : files[path])
        if (!build(e, surface, paste))
            return engine::Status::Error(("Class " + e.className + " not found").toStdString());
    return engine::Status::Ok();
}

engine::Result<TGGraphicControl*> FakeFiler::clone(TGGraphicControl& element, TGBasePanel& surface) {
    TGGraphicControl* copy = build(record(element), surface, false);
    if (!copy)
        return engine::Status::Error("cannot clone");
    return copy;
}

ListRecordSource ListRecordSource::addressFields() {
    ListRecordSource s;
    const char* const fields[][2] = {
        {"LNAME", "Last Name"}, {"FNAME", "First Name"}, {"MIDDLE", "Middle"},  {"PREFIX", "Prefix"},
        {"TITLE", "Title"},     {"ORG", "Organization"}, {"STREET", "Address 1"}, {"STREET2", "Address 2"},
        {"CITY", "City"},       {"STATE", "State"},      {"ZIP", "Zip/Postal Code"}, {"COUNTRY", "Country"},
        {"PHONE", "Phone 1"},
    };
    for (const auto& f : fields)
        s.list.push_back(Field{QString::fromLatin1(f[0]), QString::fromLatin1(f[1]), 'C', true, 0});
    s.list.push_back(Field{QStringLiteral("MEMO"), QStringLiteral("MEMO"), 'M', false, 0});
    return s;
}

std::optional<QString> ListRecordSource::text(const QString& fieldName) const {
    for (const Field& f : list)
        if (f.name == fieldName)
            return values.value(fieldName);
    return std::nullopt;
}
