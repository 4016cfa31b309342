#include "layout/element_properties.h"

#include "layout/element_color.h"
#include "layout/element_font.h"
#include "layout/element_pen.h"
#include "layout/element_picture.h"
#include "layout/graphic_control.h"

#include <QHash>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QStringList>

namespace qorvel::layout {

using engine::Status;

namespace {

Status doesNotExist() { return Status::Error(kPropertyDoesNotExist); }
Status invalidValue() { return Status::Error(kInvalidPropertyValue); }

template <typename T>
bool isType(const QMetaProperty& p) {
    return p.metaType() == QMetaType::fromType<T>();
}

// The declared default of a property, or empty when it has none.
QString declaredDefault(const QMetaObject& mo, const QMetaProperty& p) {
    const int i = mo.indexOfClassInfo(("default:" + QByteArray(p.name())).constData());
    return i >= 0 ? QString::fromLatin1(mo.classInfo(i).value()) : QString();
}

QStringList setMembers(const QMetaEnum& e, int value) {
    QStringList out;
    for (int i = 0; i < e.keyCount(); ++i)
        if (e.value(i) != 0 && (value & e.value(i)) == e.value(i))
            out << QString::fromLatin1(e.key(i));
    return out;
}

std::optional<int> enumValue(const QMetaEnum& e, const QString& ident) {
    for (int i = 0; i < e.keyCount(); ++i)
        if (ident.compare(QLatin1String(e.key(i)), Qt::CaseInsensitive) == 0)
            return e.value(i);
    return std::nullopt;
}

std::optional<ElementColor> colorOf(const LayoutValue& v) {
    if (v.type == ValueType::Ident)
        return colorFromIdent(v.text);
    if (v.isInteger())
        return ElementColor(v.integer);
    return std::nullopt;
}

const QMetaObject* gadgetOf(const QMetaProperty& p) {
    if (isType<ElementFont>(p) || isType<ElementPen>(p) || isType<ElementBrush>(p))
        return p.metaType().metaObject();
    return nullptr;
}

// The records of one property (and of a sub-object's properties under its prefix).
Status writeProperty(const QMetaObject& mo, const QMetaProperty& p, const QVariant& value, const QString& prefix,
                     ElementListWriter& w) {
    const QString name = prefix + QString::fromLatin1(p.name());
    const QString def = declaredDefault(mo, p);
    if (const QMetaObject* gadget = gadgetOf(p)) {
        for (int i = gadget->propertyOffset(); i < gadget->propertyCount(); ++i) {
            const QMetaProperty sub = gadget->property(i);
            if (Status st = writeProperty(*gadget, sub, sub.readOnGadget(value.constData()), name + QLatin1Char('.'), w);
                !st)
                return st;
        }
        return Status::Ok();
    }
    if (isType<ElementColor>(p)) {
        const ElementColor c = value.value<ElementColor>();
        if (!def.isEmpty()) {
            const std::optional<ElementColor> d = colorFromIdent(def);
            if (c == (d ? *d : ElementColor(def.toInt())))
                return Status::Ok();
        }
        const QString ident = colorIdent(c);
        return w.property(name, ident.isEmpty() ? LayoutValue::fromInteger(c.value()) : LayoutValue::fromIdent(ident));
    }
    if (isType<QStringList>(p)) {
        const QStringList lines = value.toStringList();
        if (lines.isEmpty())
            return Status::Ok();
        std::vector<LayoutValue> items;
        for (const QString& line : lines)
            items.push_back(LayoutValue::fromString(line));
        return w.property(name + QStringLiteral(".Strings"), LayoutValue::fromList(std::move(items)));
    }
    if (isType<ElementPicture>(p)) {
        const ElementPicture picture = value.value<ElementPicture>();
        if (picture.isNull())
            return Status::Ok();
        return w.property(name + QStringLiteral(".Data"), LayoutValue::fromBinary(picture.streamData()));
    }
    if (isType<QString>(p)) {
        const QString s = value.toString();
        return s.isEmpty() ? Status::Ok() : w.property(name, LayoutValue::fromString(s));
    }
    if (p.isFlagType()) {
        const QStringList members = setMembers(p.enumerator(), value.toInt());
        if (!def.isEmpty() && members.join(QLatin1Char(',')) == def)
            return Status::Ok();
        return w.property(name, LayoutValue::fromSet(members));
    }
    if (p.isEnumType()) {
        const QString ident = QString::fromLatin1(p.enumerator().valueToKey(value.toInt()));
        if (!def.isEmpty() && ident == def)
            return Status::Ok();
        return w.property(name, LayoutValue::fromIdent(ident));
    }
    if (isType<bool>(p)) {
        if (!def.isEmpty() && value.toBool() == (def == QLatin1String("true")))
            return Status::Ok();
        return w.property(name, LayoutValue::fromBool(value.toBool()));
    }
    if (isType<int>(p)) {
        if (!def.isEmpty() && value.toInt() == def.toInt())
            return Status::Ok();
        return w.property(name, LayoutValue::fromInteger(value.toInt()));
    }
    return Status::Error("the property " + name.toStdString() + " has a type layout files cannot hold");
}

// The value a record gives a scalar property, or nullopt when it does not fit.
std::optional<QVariant> scalarValue(const QMetaProperty& p, const LayoutValue& v) {
    if (isType<ElementColor>(p)) {
        const std::optional<ElementColor> c = colorOf(v);
        return c ? std::optional<QVariant>(QVariant::fromValue(*c)) : std::nullopt;
    }
    if (isType<QString>(p))
        return v.isString() ? std::optional<QVariant>(v.text) : std::nullopt;
    if (p.isFlagType()) {
        if (v.type != ValueType::Set)
            return std::nullopt;
        int bits = 0;
        for (const QString& m : v.members) {
            const std::optional<int> bit = enumValue(p.enumerator(), m);
            if (!bit)
                return std::nullopt;
            bits |= *bit;
        }
        return QVariant(bits);
    }
    if (p.isEnumType()) {
        if (v.type != ValueType::Ident)
            return std::nullopt;
        const std::optional<int> e = enumValue(p.enumerator(), v.text);
        return e ? std::optional<QVariant>(*e) : std::nullopt;
    }
    if (isType<bool>(p))
        return v.isBool() ? std::optional<QVariant>(v.type == ValueType::True) : std::nullopt;
    if (isType<int>(p))
        return v.isInteger() ? std::optional<QVariant>(v.integer) : std::nullopt;
    return std::nullopt;
}

// The published property of that name (any letter case), from TGGraphicControl's
// own down, or any of a gadget's. Looked up in a table per class: building a
// QMetaProperty resolves its enumerator, which is too slow to do for every property
// of every element of a large layout.
std::optional<QMetaProperty> findProperty(const QMetaObject& mo, const QString& name, int from) {
    using Table = QHash<QString, QMetaProperty>;
    static QHash<const QMetaObject*, Table> tables;
    auto it = tables.find(&mo);
    if (it == tables.end()) {
        Table table;
        for (int i = from; i < mo.propertyCount(); ++i)
            table.insert(QString::fromLatin1(mo.property(i).name()).toLower(), mo.property(i));
        it = tables.insert(&mo, table);
    }
    const auto found = it->constFind(name.toLower());
    if (found == it->constEnd())
        return std::nullopt;
    return *found;
}

}  // namespace

Status writeProperties(const QObject& element, ElementListWriter& w) {
    const QMetaObject& mo = *element.metaObject();
    for (int i = TGGraphicControl::staticMetaObject.propertyOffset(); i < mo.propertyCount(); ++i) {
        const QMetaProperty p = mo.property(i);
        if (Status st = writeProperty(mo, p, p.read(&element), QString(), w); !st)
            return st;
    }
    return Status::Ok();
}

Status readProperty(QObject& element, const QString& path, const LayoutValue& v, bool& pictureLost) {
    const QMetaObject& mo = *element.metaObject();
    const qsizetype dot = path.indexOf(QLatin1Char('.'));
    const QString head = dot < 0 ? path : path.left(dot), tail = dot < 0 ? QString() : path.mid(dot + 1);
    if (dot < 0 && head.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0)
        return v.isString() ? Status::Ok() : invalidValue();  // elements are named as they are read
    const std::optional<QMetaProperty> p = findProperty(mo, head, TGGraphicControl::staticMetaObject.propertyOffset());
    if (!p)
        return doesNotExist();
    if (const QMetaObject* gadget = gadgetOf(*p)) {
        const std::optional<QMetaProperty> sub = tail.isEmpty() ? std::nullopt : findProperty(*gadget, tail, 0);
        if (!sub)
            return doesNotExist();
        const std::optional<QVariant> value = scalarValue(*sub, v);
        if (!value)
            return invalidValue();
        QVariant object = p->read(&element);
        if (!sub->writeOnGadget(object.data(), *value) || !p->write(&element, object))
            return invalidValue();
        return Status::Ok();
    }
    if (isType<QStringList>(*p)) {
        if (tail.compare(QLatin1String("Strings"), Qt::CaseInsensitive) != 0)
            return doesNotExist();
        if (v.type != ValueType::List)
            return invalidValue();
        QStringList lines;
        for (const LayoutValue& item : v.items) {
            if (!item.isString())
                return invalidValue();
            lines << item.text;
        }
        p->write(&element, lines);
        return Status::Ok();
    }
    if (isType<ElementPicture>(*p)) {
        if (tail.compare(QLatin1String("Data"), Qt::CaseInsensitive) != 0)
            return doesNotExist();
        if (v.type != ValueType::Binary)
            return invalidValue();
        engine::Result<ElementPicture> picture = ElementPicture::fromStreamData(v.binary);
        if (!picture)
            pictureLost = true;
        p->write(&element, QVariant::fromValue(picture ? *picture : ElementPicture()));
        return Status::Ok();
    }
    if (!tail.isEmpty())
        return doesNotExist();
    const std::optional<QVariant> value = scalarValue(*p, v);
    if (!value || !p->write(&element, *value))
        return invalidValue();
    return Status::Ok();
}

QString describeValue(const LayoutValue& v) {
    switch (v.type) {
    case ValueType::Int8:
    case ValueType::Int16:
    case ValueType::Int32: return QString::number(v.integer);
    case ValueType::Extended: return QString::number(v.number, 'g', 17);
    case ValueType::String:
    case ValueType::LString: return QLatin1Char('"') + v.text + QLatin1Char('"');
    case ValueType::Ident: return v.text;
    case ValueType::False: return QStringLiteral("false");
    case ValueType::True: return QStringLiteral("true");
    case ValueType::Binary: return QStringLiteral("%1 bytes").arg(v.binary.size());
    case ValueType::Set: return QLatin1Char('[') + v.members.join(QStringLiteral(", ")) + QLatin1Char(']');
    case ValueType::List:
    case ValueType::Collection: {
        QStringList items;
        for (const LayoutValue& item : v.items)
            items << describeValue(item);
        return QLatin1Char('(') + items.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    case ValueType::Nil: return QStringLiteral("nil");
    case ValueType::Null: return QString();
    }
    return QString();
}

}  // namespace qorvel::layout
