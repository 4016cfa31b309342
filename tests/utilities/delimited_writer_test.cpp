#include "utilities/delimited_writer.h"

#include "utilities/delimited_reader.h"

#include <QBuffer>
#include <gtest/gtest.h>

using namespace qorvel;

namespace {

QByteArray write(const QVector<QStringList>& lines, TextEncoding encoding) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    DelimitedWriter writer(out, encoding);
    for (const QStringList& line : lines)
        EXPECT_TRUE(writer.writeLine(line)) << writer.error().toStdString();
    return bytes;
}

TEST(DelimitedWriter, WritesQuotedValuesWithDoubledQuotes) {
    EXPECT_EQ(write({{"Mr.", "The \"Best\" Shop", "", "Boston, MA"}}, TextEncoding::Windows1252),
              "\"Mr.\",\"The \"\"Best\"\" Shop\",\"\",\"Boston, MA\"\r\n");
}

TEST(DelimitedWriter, WhatItWritesReadsBack) {
    const QVector<QStringList> lines = {
        textExportFields(),
        {"Ms.", "Zoë", "", "O'Brien \"Bo\"", "", "Smith, Jones & Co.", "1 Main St", "Line 1\nLine 2", "Köln", "",
         "50667", "Germany", "", "", "zoe@example.com", "", "20240131", "€ paid", "", "AB"},
        {"", "", "", "\"", "\"\"", ",", "", "", "", "", "", "", "", "", "", "", "", "", "", ""},
    };
    for (TextEncoding encoding : {TextEncoding::Windows1252, TextEncoding::Utf8}) {
        QByteArray bytes = write(lines, encoding);
        EXPECT_EQ(bytes.startsWith("\xEF\xBB\xBF"), encoding == TextEncoding::Utf8);
        QBuffer in(&bytes);
        in.open(QIODevice::ReadOnly);
        DelimitedReader reader(in, encoding);
        DelimitedRecord r;
        for (const QStringList& line : lines) {
            ASSERT_TRUE(reader.next(r));
            EXPECT_EQ(r.values, line);
        }
        EXPECT_FALSE(reader.next(r));
    }
}

TEST(DelimitedWriter, RefusesWhatWindows1252CannotHold) {
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    DelimitedWriter writer(out, TextEncoding::Windows1252);
    EXPECT_FALSE(writer.writeLine({"Łukasz"}));
    EXPECT_NE(writer.error().indexOf("U+0141"), -1) << writer.error().toStdString();
    EXPECT_TRUE(bytes.isEmpty());

    QBuffer closed;
    DelimitedWriter failing(closed);
    EXPECT_FALSE(failing.writeLine({"a"}));
    EXPECT_FALSE(failing.error().isEmpty());
}

}  // namespace
