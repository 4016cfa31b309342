#pragma once

#include "engine/byte_codec.h"
#include "engine/status.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// The layout file format: layout files, the clipboard file and the copy made by
// Clone are element lists; a report's section file is three element lists and a list
// of settings values. All integers are little-endian.
//
//   element list   0x01, element*, 0x00
//   element        "TPF0", [prefix], class name, component name, property*, 0x00, 0x00
//                  (the last 0x00 closes the element's empty list of children)
//   prefix         one byte 0xF0..0xFF, met where the class name's length byte would
//                  be: bit 0 marks an inherited component, bit 1 says that an integer
//                  value (the child position) follows. Read and ignored; never written.
//   names          u8 length + Windows-1252 characters
//   property       name (a sub-object's property as "Font.Color"), value
//   value          type byte, payload:
//     0x00 end of list        0x07 identifier: u8 length + characters
//     0x01 list: values, 0x00 0x08 false
//     0x02 int8               0x09 true
//     0x03 int16              0x0A binary: u32 length + bytes
//     0x04 int32              0x0B set: identifiers (u8 length + characters), 0x00
//     0x05 80-bit extended    0x0C long string: u32 length + characters
//     0x06 string: u8 length  0x0D nil
//          + characters       0x0E collection: items, 0x00; an item is an optional
//                                  integer value, 0x01, property*, 0x00
namespace qorvel::layout {

enum class ValueType : uint8_t {
    Null = 0x00,
    List = 0x01,
    Int8 = 0x02,
    Int16 = 0x03,
    Int32 = 0x04,
    Extended = 0x05,
    String = 0x06,
    Ident = 0x07,
    False = 0x08,
    True = 0x09,
    Binary = 0x0A,
    Set = 0x0B,
    LString = 0x0C,
    Nil = 0x0D,
    Collection = 0x0E,
};

// The name a dump shows for a value type ("8-bit integer", "identifier", ...).
QString valueTypeName(ValueType type);

// One value as the file holds it.
struct LayoutValue {
    ValueType type = ValueType::Nil;
    int32_t integer = 0;               // Int8, Int16, Int32
    double number = 0;                 // Extended
    QString text;                      // String, LString, Ident
    QByteArray binary;                 // Binary
    QStringList members;               // Set
    std::vector<LayoutValue> items;    // List; Collection (each item a List of name, value pairs)

    static LayoutValue fromInteger(int32_t v);  // the smallest integer type that holds it
    static LayoutValue fromBool(bool v) {
        LayoutValue out;
        out.type = v ? ValueType::True : ValueType::False;
        return out;
    }
    static LayoutValue fromString(const QString& s);  // short, or long past 255 characters
    static LayoutValue fromIdent(const QString& s);
    static LayoutValue fromSet(const QStringList& members);
    static LayoutValue fromBinary(const QByteArray& bytes);
    static LayoutValue fromList(std::vector<LayoutValue> items);
    static LayoutValue fromExtended(double v);

    bool isInteger() const { return type == ValueType::Int8 || type == ValueType::Int16 || type == ValueType::Int32; }
    bool isString() const { return type == ValueType::String || type == ValueType::LString; }
    bool isBool() const { return type == ValueType::False || type == ValueType::True; }
};

// Writes element lists. Names and texts are stored as Windows-1252; a text that
// 1252 cannot hold fails the write with a message naming the character.
class ElementListWriter {
public:
    void beginList() { w_.u8(uint8_t(ValueType::List)); }
    void endList() { w_.u8(uint8_t(ValueType::Null)); }
    engine::Status beginElement(const QString& className, const QString& name);
    engine::Status property(const QString& name, const LayoutValue& value);
    void endElement();
    engine::Status value(const LayoutValue& value);

    QByteArray bytes() const { return QByteArray::fromStdString(w_.data()); }

private:
    engine::ByteWriter w_;
};

// Reads element lists step by step, so that a reader can act on each element as it
// comes (find its class before its properties are read). Every length is checked
// against the bytes left and lists nest at most a few levels, so a damaged or hostile
// file ends in an error, never in a crash, a hang or an allocation without bound.
// Errors carry the format's own texts ("Invalid stream format").
class ElementListReader {
public:
    explicit ElementListReader(const QByteArray& bytes);

    // The list-start byte.
    engine::Status beginList();
    // True when the next byte closes the list (the byte is then read).
    engine::Result<bool> atListEnd();
    // Signature, optional prefix, class name and component name of the next element.
    engine::Status elementHeader(QString& className, QString& name);
    // The next property, or an empty name when the element's properties end (the
    // child list's end byte is then read too).
    engine::Status property(QString& name, LayoutValue& value);
    // Reads and drops the rest of the current element.
    engine::Status skipElement();
    engine::Status value(LayoutValue& value);

    bool atEnd() const { return r_.atEnd(); }
    size_t position() const { return r_.position(); }

private:
    engine::Status value(LayoutValue& out, int depth);
    engine::Status name(QString& out);
    QByteArray bytes_;  // kept alive for the reader's view
    engine::ByteReader r_;
};

// An element as a list of records, without creating it: for listings and checks.
struct ElementRecord {
    QString className, name;
    std::vector<std::pair<QString, LayoutValue>> properties;
};
// Every element of the next element list; on an error, the elements read before it.
engine::Status readElementRecords(ElementListReader& reader, std::vector<ElementRecord>& out);

// The error texts of the format.
inline constexpr const char* kInvalidStreamFormat = "Invalid stream format";
inline constexpr const char* kPropertyDoesNotExist = "Property does not exist";
inline constexpr const char* kInvalidPropertyValue = "Invalid property value";

}  // namespace qorvel::layout
