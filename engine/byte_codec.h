#pragma once

#include "engine/status.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Values of the program's own binary formats (print recordings, layout files):
// little-endian integers, IEEE doubles, 80-bit extended floats and length-prefixed
// strings, with text stored as UTF-8 or as Windows-1252.
namespace qorvel::engine {

class ByteWriter {
public:
    void u8(uint8_t v) { out_.push_back(char(v)); }
    void i8(int8_t v) { u8(uint8_t(v)); }
    void u16(uint16_t v);
    void i16(int16_t v) { u16(uint16_t(v)); }
    void u32(uint32_t v);
    void i32(int32_t v) { u32(uint32_t(v)); }
    void f64(double v);
    // Ten bytes: 64-bit mantissa with its integer bit, then sign and 15-bit exponent.
    // Every double converts exactly.
    void extended(double v);
    void raw(std::string_view bytes) { out_.append(bytes); }
    // A u32 byte count, then the bytes.
    void bytes32(std::string_view bytes);
    // A u8 byte count, then the bytes. REQUIRES: bytes.size() <= 255.
    void bytes8(std::string_view bytes);
    // UTF-8 text stored as Windows-1252 behind a u8 (text8) or u32 (text32) count;
    // refused when 1252 cannot hold a character or the short form is too long.
    Status cp1252Text8(std::string_view utf8);
    Status cp1252Text32(std::string_view utf8);

    const std::string& data() const { return out_; }
    size_t size() const { return out_.size(); }
    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

// Reads values from a byte range. Every read is checked against the bytes left; the
// first failure sticks, so later reads fail with the same status and a caller may
// check once after a group of reads. Messages name `what` and the byte offset.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes, std::string what = "data")
        : bytes_(bytes), what_(std::move(what)) {}

    Status u8(uint8_t& v);
    Status i8(int8_t& v);
    Status u16(uint16_t& v);
    Status i16(int16_t& v);
    Status u32(uint32_t& v);
    Status i32(int32_t& v);
    Status f64(double& v);
    // Rounds to the nearest double; too large a value becomes an infinity.
    Status extended(double& v);
    // The next n bytes, without copying (valid while the underlying bytes are).
    Status raw(size_t n, std::string_view& out);
    Status skip(size_t n);
    Status bytes32(std::string_view& out);
    Status bytes8(std::string_view& out);
    // Windows-1252 text behind a u8 or u32 count, as UTF-8 (every byte has a meaning).
    Status cp1252Text8(std::string& utf8);
    Status cp1252Text32(std::string& utf8);
    // The next byte, left unread.
    Status peekU8(uint8_t& v);

    size_t position() const { return pos_; }
    size_t remaining() const { return bytes_.size() - pos_; }
    bool atEnd() const { return pos_ >= bytes_.size(); }
    // Ok until a read failed; then the first failure.
    const Status& status() const { return status_; }
    bool ok() const { return status_.ok(); }
    // Marks the data as wrong at the current offset (a value out of its range).
    Status fail(const std::string& why);

private:
    bool need(size_t n);
    std::string_view bytes_;
    std::string what_;
    size_t pos_ = 0;
    Status status_;
};

}  // namespace qorvel::engine
