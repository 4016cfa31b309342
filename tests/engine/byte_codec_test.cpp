// The shared byte codec: extended floats in their ten-byte form, values that come
// back as written, and reads past the end refused with the offset named.
#include "engine/byte_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace qorvel::engine;

namespace {

std::string hex(const std::string& bytes) {
    std::string out;
    char buf[4];
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "%02X ", c);
        out += buf;
    }
    if (!out.empty())
        out.pop_back();
    return out;
}

TEST(ByteCodec, ExtendedFloatsHaveTheirTenByteForm) {
    const struct {
        double value;
        const char* bytes;  // mantissa (8, little-endian), then sign and exponent
    } cases[] = {
        {0.0, "00 00 00 00 00 00 00 00 00 00"},
        {1.0, "00 00 00 00 00 00 00 80 FF 3F"},
        {-2.0, "00 00 00 00 00 00 00 80 00 C0"},
        {0.5, "00 00 00 00 00 00 00 80 FE 3F"},
        {3.0, "00 00 00 00 00 00 00 C0 00 40"},
        {0.1, "00 D0 CC CC CC CC CC CC FB 3F"},
        {std::numeric_limits<double>::infinity(), "00 00 00 00 00 00 00 80 FF 7F"},
        {std::numeric_limits<double>::denorm_min(), "00 00 00 00 00 00 00 80 CD 3B"},
    };
    for (const auto& c : cases) {
        ByteWriter w;
        w.extended(c.value);
        EXPECT_EQ(hex(w.data()), c.bytes) << c.value;
        ByteReader r(w.data());
        double back = -1;
        ASSERT_TRUE(r.extended(back).ok());
        EXPECT_EQ(back, c.value);
        EXPECT_TRUE(r.atEnd());
    }
}

TEST(ByteCodec, ExtendedValuesBeyondADoubleRoundOrOverflow) {
    // 1 + 2^-63: more precision than a double holds, read as the nearest double.
    ByteReader fine(std::string_view("\x01\x00\x00\x00\x00\x00\x00\x80\xFF\x3F", 10));
    double v = 0;
    ASSERT_TRUE(fine.extended(v).ok());
    EXPECT_EQ(v, 1.0);
    // 2^16383 is larger than any double.
    ByteReader huge(std::string_view("\x00\x00\x00\x00\x00\x00\x00\x80\xFE\x7F", 10));
    ASSERT_TRUE(huge.extended(v).ok());
    EXPECT_TRUE(std::isinf(v));
    ByteReader nan(std::string_view("\x00\x00\x00\x00\x00\x00\x00\xC0\xFF\x7F", 10));
    ASSERT_TRUE(nan.extended(v).ok());
    EXPECT_TRUE(std::isnan(v));
}

TEST(ByteCodec, ValuesComeBackAsWritten) {
    ByteWriter w;
    w.u8(0xFE);
    w.i16(-2);
    w.i32(-123456789);
    w.f64(-0.25);
    w.bytes32("raw\0bytes");
    ASSERT_TRUE(w.cp1252Text8("Müller €").ok());
    ASSERT_TRUE(w.cp1252Text32("long").ok());

    ByteReader r(w.data());
    uint8_t u8 = 0;
    int16_t i16 = 0;
    int32_t i32 = 0;
    double f = 0;
    std::string_view raw;
    std::string text8, text32;
    r.u8(u8);
    r.i16(i16);
    r.i32(i32);
    r.f64(f);
    r.bytes32(raw);
    r.cp1252Text8(text8);
    r.cp1252Text32(text32);
    ASSERT_TRUE(r.ok()) << r.status().message();
    EXPECT_EQ(u8, 0xFE);
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(i32, -123456789);
    EXPECT_EQ(f, -0.25);
    EXPECT_EQ(raw, "raw");
    EXPECT_EQ(text8, "Müller €");
    EXPECT_EQ(text32, "long");
    EXPECT_TRUE(r.atEnd());
    // The short text stored one byte per character in Windows-1252.
    EXPECT_NE(w.data().find("M\xFCller \x80"), std::string::npos);
}

TEST(ByteCodec, TextsThatCannotBeStoredAreRefused) {
    ByteWriter w;
    EXPECT_FALSE(w.cp1252Text8("Ωmega").ok());
    EXPECT_FALSE(w.cp1252Text8(std::string(256, 'x')).ok());
    EXPECT_TRUE(w.cp1252Text8(std::string(255, 'x')).ok());
}

TEST(ByteCodec, AReadPastTheEndFailsAndTheFailureSticks) {
    const std::string bytes("\x05\x01\x02", 3);
    ByteReader r(bytes, "layout file");
    std::string_view payload;
    const Status st = r.bytes8(payload);
    ASSERT_FALSE(st.ok());
    EXPECT_NE(st.message().find("layout file ends early (byte 1 of 3)"), std::string::npos) << st.message();
    uint8_t b = 0;
    EXPECT_FALSE(r.u8(b).ok()) << "later reads fail too";
    EXPECT_EQ(r.status().message(), st.message()) << "with the first failure";

    ByteReader count(std::string_view("\xFF\xFF\xFF\xFF", 4));
    EXPECT_FALSE(count.bytes32(payload).ok()) << "a count larger than the bytes";
}

}  // namespace
