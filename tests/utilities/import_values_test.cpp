#include "utilities/import_values.h"

#include "address_targets.h"
#include "utilities/header_names.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace qorvel;

namespace {

// The file's columns feed these fields, in this order.
const QStringList kColumns = {"LNAME", "FNAME", "MIDDLE", "CITY"};

DelimitedRecord record(const QStringList& values) {
    DelimitedRecord r;
    r.values = values;
    return r;
}

TEST(ImportValues, TrimsJoinsLinesAndCutsToTheFieldWidth) {
    const auto targets = addressTargets();
    const ImportConverter converter(targets, assignByFieldOrder(kColumns, 4, targets));
    const QString long45 = QString(45, 'x');
    struct Case {
        const char* name;
        QStringList values;
        QMap<QString, QString> fields;  // the fields that get a value
        int cut;
    } cases[] = {
        {"a 45-character piece into a 30-character field", {long45, "Ann"}, {{"LNAME", QString(30, 'x')}, {"FNAME", "Ann"}}, 1},
        {"a middle name into a one-letter field", {"Lee", "Ann", "Marie"}, {{"LNAME", "Lee"}, {"FNAME", "Ann"}, {"MIDDLE", "M"}}, 1},
        {"blanks around values and quoted line breaks", {"  Lee ", "", "", "New\nYork"}, {{"LNAME", "Lee"}, {"CITY", "New York"}}, 0},
        {"pieces past the columns are never used", {"Lee", "Ann", "", "Salem", "extra", "more"},
         {{"LNAME", "Lee"}, {"FNAME", "Ann"}, {"CITY", "Salem"}}, 0},
        {"an empty line gives an empty record", {""}, {}, 0},
    };
    ImportValues out;
    for (const Case& c : cases) {
        converter.convert(record(c.values), out);
        QMap<QString, QString> got;
        for (int t = 0; t < targets.size(); ++t) {
            if (!out.values[t].isEmpty())
                got.insert(targets[t].field, out.values[t]);
        }
        EXPECT_EQ(got, c.fields) << c.name;
        EXPECT_EQ(out.cut, c.cut) << c.name;
        EXPECT_TRUE(out.unstorable.isEmpty()) << c.name;
    }
}

TEST(ImportValues, ReportsWhatWindows1252CannotHold) {
    const auto targets = addressTargets();
    const ImportConverter converter(targets, assignByFieldOrder(kColumns, 4, targets));
    struct Case {
        QString value;
        QString stored;
        QString characters;  // empty: nothing to report
    } cases[] = {
        {"Müller €5 “quoted”", "Müller €5 “quoted”", ""},
        {"Łukasz", "?ukasz", "Ł"},
        {"Dvořák", "Dvorák", "ř"},
        {"Ann 😀😀", "Ann ??", "😀"},
        {"Bad \uFFFD byte", "Bad ? byte", "\uFFFD"},
        {"ŁŁ" + QString(40, 'a'), "??" + QString(28, 'a'), "Ł"},  // reported and cut
    };
    const int lname = 0;
    ImportValues out;
    for (const Case& c : cases) {
        converter.convert(record({c.value}), out);
        EXPECT_EQ(out.values[lname], c.stored) << c.value.toStdString();
        if (c.characters.isEmpty()) {
            EXPECT_TRUE(out.unstorable.isEmpty()) << c.value.toStdString();
            continue;
        }
        ASSERT_EQ(out.unstorable.size(), 1) << c.value.toStdString();
        EXPECT_EQ(out.unstorable[0].target, lname);
        EXPECT_EQ(out.unstorable[0].original, c.value);
        EXPECT_EQ(out.unstorable[0].stored, c.stored);
        EXPECT_EQ(out.unstorable[0].characters, c.characters);
    }
    converter.convert(record({"Łukasz", "Zoë"}), out);
    EXPECT_EQ(describeUnstorable(12, targets[0], out.unstorable[0]),
              "Line 12, Last Name: \"Łukasz\" was stored as \"?ukasz\" (Ł cannot be stored).");
}

}  // namespace
