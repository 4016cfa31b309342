#include "layout/layout_stream.h"

#include "engine/codepage.h"

namespace qorvel::layout {

using engine::Status;

namespace {

// Lists inside lists: a layout has at most a list of strings inside a property, so
// a few levels are plenty and a hostile nesting cannot exhaust the stack.
constexpr int kMaxDepth = 16;

Status invalid() { return Status::Error(kInvalidStreamFormat); }

std::string_view view(const std::string& s) { return s; }

}  // namespace

QString valueTypeName(ValueType type) {
    switch (type) {
    case ValueType::Null: return QStringLiteral("end of list");
    case ValueType::List: return QStringLiteral("list");
    case ValueType::Int8: return QStringLiteral("8-bit integer");
    case ValueType::Int16: return QStringLiteral("16-bit integer");
    case ValueType::Int32: return QStringLiteral("32-bit integer");
    case ValueType::Extended: return QStringLiteral("extended float");
    case ValueType::String: return QStringLiteral("string");
    case ValueType::Ident: return QStringLiteral("identifier");
    case ValueType::False:
    case ValueType::True: return QStringLiteral("boolean");
    case ValueType::Binary: return QStringLiteral("binary");
    case ValueType::Set: return QStringLiteral("set");
    case ValueType::LString: return QStringLiteral("long string");
    case ValueType::Nil: return QStringLiteral("nil");
    case ValueType::Collection: return QStringLiteral("collection");
    }
    return QStringLiteral("unknown");
}

// --- Values -----------------------------------------------------------------------------

LayoutValue LayoutValue::fromInteger(int32_t v) {
    LayoutValue out;
    out.integer = v;
    if (v >= -128 && v <= 127)
        out.type = ValueType::Int8;
    else if (v >= -32768 && v <= 32767)
        out.type = ValueType::Int16;
    else
        out.type = ValueType::Int32;
    return out;
}

LayoutValue LayoutValue::fromString(const QString& s) {
    LayoutValue out;
    out.type = s.size() <= 255 ? ValueType::String : ValueType::LString;
    out.text = s;
    return out;
}

LayoutValue LayoutValue::fromIdent(const QString& s) {
    LayoutValue out;
    out.type = ValueType::Ident;
    out.text = s;
    return out;
}

LayoutValue LayoutValue::fromSet(const QStringList& members) {
    LayoutValue out;
    out.type = ValueType::Set;
    out.members = members;
    return out;
}

LayoutValue LayoutValue::fromBinary(const QByteArray& bytes) {
    LayoutValue out;
    out.type = ValueType::Binary;
    out.binary = bytes;
    return out;
}

LayoutValue LayoutValue::fromList(std::vector<LayoutValue> items) {
    LayoutValue out;
    out.type = ValueType::List;
    out.items = std::move(items);
    return out;
}

LayoutValue LayoutValue::fromExtended(double v) {
    LayoutValue out;
    out.type = ValueType::Extended;
    out.number = v;
    return out;
}

// --- Writing ----------------------------------------------------------------------------

Status ElementListWriter::beginElement(const QString& className, const QString& name) {
    w_.raw("TPF0");
    if (Status st = w_.cp1252Text8(view(className.toStdString())); !st)
        return st;
    return w_.cp1252Text8(view(name.toStdString()));
}

void ElementListWriter::endElement() {
    w_.u8(uint8_t(ValueType::Null));  // properties
    w_.u8(uint8_t(ValueType::Null));  // children
}

Status ElementListWriter::property(const QString& name, const LayoutValue& v) {
    if (Status st = w_.cp1252Text8(view(name.toStdString())); !st)
        return st;
    return value(v);
}

Status ElementListWriter::value(const LayoutValue& v) {
    // Integers and strings take the smallest form that holds them, whatever the
    // value says, so a value built by hand cannot be written wider than it must.
    if (v.isInteger()) {
        const LayoutValue sized = LayoutValue::fromInteger(v.integer);
        w_.u8(uint8_t(sized.type));
        if (sized.type == ValueType::Int8)
            w_.i8(int8_t(v.integer));
        else if (sized.type == ValueType::Int16)
            w_.i16(int16_t(v.integer));
        else
            w_.i32(v.integer);
        return Status::Ok();
    }
    if (v.isString()) {
        const std::string utf8 = v.text.toStdString();
        engine::Result<std::string> stored = engine::cp1252::fromUtf8(utf8);
        if (!stored)
            return stored.status();
        if (stored->size() <= 255) {
            w_.u8(uint8_t(ValueType::String));
            w_.bytes8(*stored);
        } else {
            w_.u8(uint8_t(ValueType::LString));
            w_.bytes32(*stored);
        }
        return Status::Ok();
    }
    w_.u8(uint8_t(v.type));
    switch (v.type) {
    case ValueType::Extended: w_.extended(v.number); break;
    case ValueType::Ident: return w_.cp1252Text8(view(v.text.toStdString()));
    case ValueType::Binary: w_.bytes32(std::string_view(v.binary.constData(), size_t(v.binary.size()))); break;
    case ValueType::Set:
        for (const QString& m : v.members)
            if (Status st = w_.cp1252Text8(view(m.toStdString())); !st)
                return st;
        w_.u8(0);
        break;
    case ValueType::List:
    case ValueType::Collection:
        for (const LayoutValue& item : v.items)
            if (Status st = value(item); !st)
                return st;
        w_.u8(uint8_t(ValueType::Null));
        break;
    default: break;
    }
    return Status::Ok();
}

// --- Reading ----------------------------------------------------------------------------

ElementListReader::ElementListReader(const QByteArray& bytes)
    : bytes_(bytes), r_(std::string_view(bytes_.constData(), size_t(bytes_.size())), "layout file") {}

Status ElementListReader::beginList() {
    uint8_t b = 0;
    if (!r_.u8(b).ok() || b != uint8_t(ValueType::List))
        return invalid();
    return Status::Ok();
}

engine::Result<bool> ElementListReader::atListEnd() {
    uint8_t b = 0;
    if (!r_.peekU8(b).ok())
        return invalid();
    if (b != uint8_t(ValueType::Null))
        return false;
    r_.skip(1);
    return true;
}

Status ElementListReader::name(QString& out) {
    std::string utf8;
    if (!r_.cp1252Text8(utf8).ok())
        return invalid();
    out = QString::fromStdString(utf8);
    return Status::Ok();
}

Status ElementListReader::elementHeader(QString& className, QString& componentName) {
    std::string_view signature;
    if (!r_.raw(4, signature).ok() || signature != "TPF0")
        return invalid();
    uint8_t prefix = 0;
    if (!r_.peekU8(prefix).ok())
        return invalid();
    if ((prefix & 0xF0) == 0xF0) {
        r_.skip(1);
        if (prefix & 0x02) {
            LayoutValue position;
            if (Status st = value(position, 0); !st)
                return st;
            if (!position.isInteger())
                return invalid();
        }
    }
    if (Status st = name(className); !st)
        return st;
    return name(componentName);
}

Status ElementListReader::property(QString& propertyName, LayoutValue& v) {
    uint8_t b = 0;
    if (!r_.peekU8(b).ok())
        return invalid();
    if (b == 0) {
        r_.skip(1);
        // An element's children: none are written, and any a file holds are refused
        // rather than read into the wrong place.
        uint8_t children = 0;
        if (!r_.u8(children).ok() || children != 0)
            return invalid();
        propertyName.clear();
        return Status::Ok();
    }
    if (Status st = name(propertyName); !st)
        return st;
    return value(v, 0);
}

Status ElementListReader::skipElement() {
    QString n;
    LayoutValue v;
    do {
        if (Status st = property(n, v); !st)
            return st;
    } while (!n.isEmpty());
    return Status::Ok();
}

Status ElementListReader::value(LayoutValue& out) { return value(out, 0); }

Status ElementListReader::value(LayoutValue& out, int depth) {
    if (depth > kMaxDepth)
        return invalid();
    out = LayoutValue{};
    uint8_t type = 0;
    if (!r_.u8(type).ok())
        return invalid();
    out.type = ValueType(type);
    switch (out.type) {
    case ValueType::Int8: {
        int8_t v = 0;
        r_.i8(v);
        out.integer = v;
        break;
    }
    case ValueType::Int16: {
        int16_t v = 0;
        r_.i16(v);
        out.integer = v;
        break;
    }
    case ValueType::Int32: r_.i32(out.integer); break;
    case ValueType::Extended: r_.extended(out.number); break;
    case ValueType::String:
    case ValueType::Ident: {
        std::string utf8;
        if (r_.cp1252Text8(utf8).ok())
            out.text = QString::fromStdString(utf8);
        break;
    }
    case ValueType::LString: {
        std::string utf8;
        if (r_.cp1252Text32(utf8).ok())
            out.text = QString::fromStdString(utf8);
        break;
    }
    case ValueType::Binary: {
        std::string_view b;
        if (r_.bytes32(b).ok())
            out.binary = QByteArray(b.data(), qsizetype(b.size()));
        break;
    }
    case ValueType::Set:
        for (;;) {
            std::string utf8;
            if (!r_.cp1252Text8(utf8).ok())
                return invalid();
            if (utf8.empty())
                break;
            out.members << QString::fromStdString(utf8);
        }
        break;
    case ValueType::List:
        for (;;) {
            engine::Result<bool> end = atListEnd();
            if (!end)
                return end.status();
            if (*end)
                break;
            LayoutValue item;
            if (Status st = value(item, depth + 1); !st)
                return st;
            out.items.push_back(std::move(item));
        }
        break;
    case ValueType::Collection:
        for (;;) {
            engine::Result<bool> end = atListEnd();
            if (!end)
                return end.status();
            if (*end)
                break;
            // An item: its optional order value, then its properties as a list.
            uint8_t next = 0;
            if (!r_.peekU8(next).ok())
                return invalid();
            if (next >= uint8_t(ValueType::Int8) && next <= uint8_t(ValueType::Int32)) {
                LayoutValue order;
                if (Status st = value(order, depth + 1); !st)
                    return st;
            }
            if (Status st = beginList(); !st)
                return st;
            LayoutValue item = LayoutValue::fromList({});
            for (;;) {
                engine::Result<bool> itemEnd = atListEnd();
                if (!itemEnd)
                    return itemEnd.status();
                if (*itemEnd)
                    break;
                QString n;
                LayoutValue v;
                if (Status st = name(n); !st)
                    return st;
                if (Status st = value(v, depth + 1); !st)
                    return st;
                item.items.push_back(LayoutValue::fromIdent(n));
                item.items.push_back(std::move(v));
            }
            out.items.push_back(std::move(item));
        }
        break;
    case ValueType::Null:
    case ValueType::False:
    case ValueType::True:
    case ValueType::Nil: break;
    default: return invalid();
    }
    return r_.ok() ? Status::Ok() : invalid();
}

Status readElementRecords(ElementListReader& r, std::vector<ElementRecord>& out) {
    if (Status st = r.beginList(); !st)
        return st;
    for (;;) {
        engine::Result<bool> end = r.atListEnd();
        if (!end)
            return end.status();
        if (*end)
            return Status::Ok();
        ElementRecord e;
        if (Status st = r.elementHeader(e.className, e.name); !st)
            return st;
        for (;;) {
            QString name;
            LayoutValue v;
            if (Status st = r.property(name, v); !st)
                return st;
            if (name.isEmpty())
                break;
            e.properties.emplace_back(name, std::move(v));
        }
        out.push_back(std::move(e));
    }
}

}  // namespace qorvel::layout
