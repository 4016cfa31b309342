#include "utilities/header_names.h"

#include "address_targets.h"
#include "utilities/delimited_writer.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace qorvel;

namespace {

int targetIndex(const QVector<ImportTarget>& targets, const QString& field) {
    for (int i = 0; i < targets.size(); ++i) {
        if (targets[i].field == field)
            return i;
    }
    return -1;
}

// field name → heading of the column it takes
QMap<QString, QString> byField(const ColumnAssignment& a, const QStringList& headers,
                               const QVector<ImportTarget>& targets) {
    QMap<QString, QString> out;
    for (int t = 0; t < targets.size(); ++t) {
        if (a.columnOf(t) >= 0)
            out.insert(targets[t].field, headers[a.columnOf(t)]);
    }
    return out;
}

const QStringList kContactExport = {
    "Title",         "First Name",           "Middle Name",          "Last Name",
    "Suffix",        "Company",              "Job Title",            "Business Street",
    "Business Street 2", "Business City",    "Business State",       "Business Postal Code",
    "Business Country/Region", "Home Street", "Home City",           "Home State",
    "Home Postal Code", "Business Fax",      "Business Phone",       "Mobile Phone",
    "Home Phone",    "E-mail Address",       "Notes",
};

TEST(ImportTargets, AreTheVisibleCharacterFieldsByLabel) {
    const auto targets = addressTargets();
    ASSERT_EQ(targets.size(), 19);
    EXPECT_EQ(targets.first().label, "Last Name");
    EXPECT_EQ(targets.last().label, "Comment 2");
    EXPECT_EQ(targetIndex(targets, "DATE"), -1);
    EXPECT_EQ(targetIndex(targets, "TAG"), -1);
}

TEST(HeaderNames, AssignsColumnsByTheirHeadings) {
    const auto targets = addressTargets();
    struct Case {
        const char* name;
        QStringList headers;
        QVector<QStringList> data;
        QMap<QString, QString> expected;
    } cases[] = {
        {"mail program export, business address filled",
         kContactExport,
         {QStringList{"Mr.", "John", "", "Smith", "", "Acme", "Buyer", "1 Main St", "", "Boston", "MA", "02134"}},
         {{"PREFIX", "Title"},         {"FNAME", "First Name"},
          {"MIDDLE", "Middle Name"},   {"LNAME", "Last Name"},
          {"ORG", "Company"},          {"TITLE", "Job Title"},
          {"STREET", "Business Street"}, {"STREET2", "Business Street 2"},
          {"CITY", "Business City"},   {"STATE", "Business State"},
          {"ZIP", "Business Postal Code"}, {"COUNTRY", "Business Country/Region"},
          {"FAX", "Business Fax"},     {"PHONE", "Business Phone"},
          {"PHONE2", "Mobile Phone"},  {"EMAIL", "E-mail Address"},
          {"USER1", "Notes"}}},
        {"the same export with only home addresses filled",
         kContactExport,
         {QStringList{"", "Ann", "", "Lee", "", "", "", "", "", "", "", "", "", "9 Elm Rd", "Salem", "OR", "97301"}},
         {{"PREFIX", "Title"},         {"FNAME", "First Name"},
          {"MIDDLE", "Middle Name"},   {"LNAME", "Last Name"},
          {"ORG", "Company"},          {"TITLE", "Job Title"},
          {"STREET", "Home Street"},   {"CITY", "Home City"},
          {"STATE", "Home State"},     {"ZIP", "Home Postal Code"},
          {"FAX", "Business Fax"},     {"PHONE", "Business Phone"},
          {"PHONE2", "Mobile Phone"},  {"EMAIL", "E-mail Address"},
          {"USER1", "Notes"}}},
        {"web address book export",
         {"Given Name", "Family Name", "Organization 1 - Name", "Organization 1 - Title", "E-mail 1 - Value",
          "Phone 1 - Value", "Address 1 - Street", "Address 1 - City", "Address 1 - Region",
          "Address 1 - Postal Code", "Address 1 - Country"},
         {},
         {{"FNAME", "Given Name"},
          {"LNAME", "Family Name"},
          {"ORG", "Organization 1 - Name"},
          {"TITLE", "Organization 1 - Title"},
          {"EMAIL", "E-mail 1 - Value"},
          {"PHONE", "Phone 1 - Value"},
          {"STREET", "Address 1 - Street"},
          {"CITY", "Address 1 - City"},
          {"STATE", "Address 1 - Region"},
          {"ZIP", "Address 1 - Postal Code"},
          {"COUNTRY", "Address 1 - Country"}}},
        {"own labels in any case and punctuation, a plain Title is the title",
         {"LAST NAME", "zip / postal code", "Phone 1", "comment-2", "Title", "Codes"},
         {},
         {{"LNAME", "LAST NAME"},
          {"ZIP", "zip / postal code"},
          {"PHONE", "Phone 1"},
          {"USER2", "comment-2"},
          {"TITLE", "Title"},
          {"CODES", "Codes"}}},
        {"unknown headings take nothing", {"Nom", "Prénom", "Ville"}, {}, {}},
    };
    for (const Case& c : cases) {
        const ColumnAssignment a = assignByHeaders(c.headers, targets, c.data);
        EXPECT_EQ(byField(a, c.headers, targets), c.expected) << c.name;
    }
}

TEST(HeaderNames, ReadsBackWhatTheTextExportWrites) {
    const auto targets = addressTargets();
    const QStringList& fields = textExportFields();
    for (const ColumnAssignment& a : {assignByHeaders(fields, targets),
                                      assignByFieldOrder(fields, static_cast<int>(fields.size()), targets)}) {
        for (int c = 0; c < fields.size(); ++c) {
            const int t = a.targetOf(c);
            if (fields[c] == "DATE")
                EXPECT_EQ(t, -1);
            else
                EXPECT_EQ(t >= 0 ? targets[t].field : QString(), fields[c]);
        }
    }
}

TEST(HeaderNames, ProposesAHeaderRowOnlyWhenTheFirstLineLooksLikeOne) {
    const auto targets = addressTargets();
    struct Case {
        const char* name;
        QVector<QStringList> rows;
        bool header;
    } cases[] = {
        {"contact export", {kContactExport, {"Mr.", "John"}}, true},
        {"own field names", {textExportFields(), {"Mr.", "John"}}, true},
        {"two known of three", {{"Name", "City", "Zip"}, {"Smith", "Boston", "02134"}}, true},
        {"data line", {{"Smith", "John", "12 Main St", "Boston", "MA", "02134"}, {"Lee", "Ann"}}, false},
        {"an e-mail address is data", {{"Email", "ann@example.com"}, {"x", "y"}}, false},
        {"names only, no data below", {{"Smith", "John", "Boston"}, {"Lee", "Ann", "Salem"}}, false},
        {"unknown headings over data", {{"Nom", "Prénom", "Téléphone"}, {"Dupont", "Jean", "01 23 45 67 89"}}, true},
        {"repeated words are not headings", {{"Nom", "Nom", "Téléphone"}, {"Dupont", "Jean", "01 23 45"}}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(looksLikeHeaderRow(c.rows, targets), c.header) << c.name;
}

TEST(ColumnAssignment, AColumnFeedsOneFieldAndAFieldTakesOneColumn) {
    const auto targets = addressTargets();
    const int city = targetIndex(targets, "CITY"), state = targetIndex(targets, "STATE");
    ColumnAssignment a(5, static_cast<int>(targets.size()));
    EXPECT_FALSE(a.any());
    a.assign(city, 1);  // "Field 2" to City …
    a.assign(state, 1);  // … then to State
    EXPECT_EQ(a.columnOf(city), -1);
    EXPECT_EQ(a.columnOf(state), 1);
    a.assign(state, 3);  // another column replaces the first
    EXPECT_EQ(a.targetOf(1), -1);
    EXPECT_EQ(a.targetOf(3), state);
    EXPECT_TRUE(a.any());
    a.clearTarget(state);
    EXPECT_FALSE(a.any());
    a.assign(city, 0);
    a.assign(state, 2);
    a.clearAll();
    EXPECT_FALSE(a.any());
}

}  // namespace
