#include "engine/byte_codec.h"

#include "engine/codepage.h"

#include <bit>
#include <cmath>

namespace qorvel::engine {

// --- Writing ---------------------------------------------------------------------------

void ByteWriter::u16(uint16_t v) {
    u8(uint8_t(v));
    u8(uint8_t(v >> 8));
}

void ByteWriter::u32(uint32_t v) {
    for (int i = 0; i < 4; ++i)
        u8(uint8_t(v >> (8 * i)));
}

void ByteWriter::f64(double v) {
    const uint64_t bits = std::bit_cast<uint64_t>(v);
    for (int i = 0; i < 8; ++i)
        u8(uint8_t(bits >> (8 * i)));
}

void ByteWriter::extended(double v) {
    const uint64_t bits = std::bit_cast<uint64_t>(v);
    const uint16_t sign = uint16_t(bits >> 63) << 15;
    const int exponent = int((bits >> 52) & 0x7FF);
    uint64_t fraction = bits & ((uint64_t(1) << 52) - 1);
    uint64_t mantissa = 0;
    int biased = 0;
    if (exponent == 0x7FF) {
        biased = 0x7FFF;
        mantissa = uint64_t(1) << 63;
        if (fraction != 0)
            mantissa |= uint64_t(1) << 62 | fraction << 11;
    } else if (exponent == 0 && fraction == 0) {
        biased = 0;
    } else if (exponent == 0) {
        // A subnormal double is a normal extended value.
        int e = 1 - 1023;
        while (!(fraction & (uint64_t(1) << 52))) {
            fraction <<= 1;
            --e;
        }
        biased = e + 16383;
        mantissa = fraction << 11;
    } else {
        biased = exponent - 1023 + 16383;
        mantissa = uint64_t(1) << 63 | fraction << 11;
    }
    for (int i = 0; i < 8; ++i)
        u8(uint8_t(mantissa >> (8 * i)));
    u16(uint16_t(sign | biased));
}

void ByteWriter::bytes32(std::string_view bytes) {
    u32(uint32_t(bytes.size()));
    raw(bytes);
}

void ByteWriter::bytes8(std::string_view bytes) {
    u8(uint8_t(bytes.size()));
    raw(bytes);
}

Status ByteWriter::cp1252Text8(std::string_view utf8) {
    Result<std::string> stored = cp1252::fromUtf8(utf8);
    if (!stored)
        return stored.status();
    if (stored->size() > 255)
        return Status::Error("a text of more than 255 characters where a short one belongs");
    bytes8(*stored);
    return Status::Ok();
}

Status ByteWriter::cp1252Text32(std::string_view utf8) {
    Result<std::string> stored = cp1252::fromUtf8(utf8);
    if (!stored)
        return stored.status();
    bytes32(*stored);
    return Status::Ok();
}

// --- Reading ---------------------------------------------------------------------------

bool ByteReader::need(size_t n) {
    if (!status_.ok())
        return false;
    if (remaining() < n) {
        status_ = Status::Error("the " + what_ + " ends early (byte " + std::to_string(pos_) + " of " +
                                std::to_string(bytes_.size()) + ")");
        return false;
    }
    return true;
}

Status ByteReader::fail(const std::string& why) {
    if (status_.ok())
        status_ = Status::Error("the " + what_ + " is damaged at byte " + std::to_string(pos_) + ": " + why);
    return status_;
}

Status ByteReader::u8(uint8_t& v) {
    if (!need(1))
        return status_;
    v = uint8_t(bytes_[pos_++]);
    return status_;
}

Status ByteReader::i8(int8_t& v) {
    uint8_t u = 0;
    u8(u);
    v = int8_t(u);
    return status_;
}

Status ByteReader::u16(uint16_t& v) {
    if (!need(2))
        return status_;
    v = uint16_t(uint8_t(bytes_[pos_]) | uint8_t(bytes_[pos_ + 1]) << 8);
    pos_ += 2;
    return status_;
}

Status ByteReader::i16(int16_t& v) {
    uint16_t u = 0;
    u16(u);
    v = int16_t(u);
    return status_;
}

Status ByteReader::u32(uint32_t& v) {
    if (!need(4))
        return status_;
    v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | uint8_t(bytes_[pos_ + size_t(i)]);
    pos_ += 4;
    return status_;
}

Status ByteReader::i32(int32_t& v) {
    uint32_t u = 0;
    u32(u);
    v = int32_t(u);
    return status_;
}

Status ByteReader::f64(double& v) {
    if (!need(8))
        return status_;
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | uint8_t(bytes_[pos_ + size_t(i)]);
    pos_ += 8;
    v = std::bit_cast<double>(bits);
    return status_;
}

Status ByteReader::extended(double& v) {
    if (!need(10))
        return status_;
    uint64_t mantissa = 0;
    for (int i = 7; i >= 0; --i)
        mantissa = mantissa << 8 | uint8_t(bytes_[pos_ + size_t(i)]);
    const uint16_t se = uint16_t(uint8_t(bytes_[pos_ + 8]) | uint8_t(bytes_[pos_ + 9]) << 8);
    pos_ += 10;
    const bool negative = se & 0x8000;
    const int biased = se & 0x7FFF;
    if (biased == 0x7FFF) {
        const bool nan = (mantissa << 1) != 0;
        v = nan ? std::nan("") : HUGE_VAL;
    } else if (mantissa == 0) {
        v = 0;
    } else {
        v = std::ldexp(double(mantissa), biased - 16383 - 63);
    }
    if (negative)
        v = -v;
    return status_;
}

Status ByteReader::raw(size_t n, std::string_view& out) {
    if (!need(n))
        return status_;
    out = bytes_.substr(pos_, n);
    pos_ += n;
    return status_;
}

Status ByteReader::skip(size_t n) {
    std::string_view ignored;
    return raw(n, ignored);
}

Status ByteReader::bytes32(std::string_view& out) {
    uint32_t n = 0;
    if (!u32(n).ok())
        return status_;
    return raw(n, out);
}

Status ByteReader::bytes8(std::string_view& out) {
    uint8_t n = 0;
    if (!u8(n).ok())
        return status_;
    return raw(n, out);
}

Status ByteReader::cp1252Text8(std::string& utf8) {
    std::string_view stored;
    if (bytes8(stored).ok())
        utf8 = cp1252::toUtf8(stored);
    return status_;
}

Status ByteReader::cp1252Text32(std::string& utf8) {
    std::string_view stored;
    if (bytes32(stored).ok())
        utf8 = cp1252::toUtf8(stored);
    return status_;
}

Status ByteReader::peekU8(uint8_t& v) {
    if (!need(1))
        return status_;
    v = uint8_t(bytes_[pos_]);
    return status_;
}

}  // namespace qorvel::engine
