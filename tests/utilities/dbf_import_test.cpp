#include "utilities/dbf_import.h"
#include "utilities/older_import.h"

#include "import_export_fixtures.h"
#include "data/stored_date.h"

#include <QMap>

using namespace qorvel;

namespace {

using engine::FieldSpec;

// A row of a source table: field name to value (logicals "T", dates "YYYYMMDD").
using Row = QMap<QString, QString>;

// Writes a DBF with the given fields and rows; rows with "*" set are deletion-marked.
void makeSource(const QString& path, const std::vector<FieldSpec>& fields, const QVector<Row>& rows) {
    ASSERT_TRUE(engine::Table::create(path.toStdString(), fields).ok());
    auto t = engine::Table::open(path.toStdString());
    ASSERT_TRUE(t.ok());
    for (const Row& row : rows) {
        ASSERT_TRUE((*t)->appendBlank().ok());
        for (auto it = row.begin(); it != row.end(); ++it) {
            if (it.key() == "*")
                continue;
            const int f = (*t)->fieldIndex(it.key().toStdString());
            ASSERT_GE(f, 0) << it.key().toStdString();
            const char type = (*t)->fields()[size_t(f)].type;
            const std::string v = it.value().toStdString();
            if (type == 'M')
                ASSERT_TRUE((*t)->setMemo(f, v).ok());
            else if (type == 'L')
                ASSERT_TRUE((*t)->setLogical(f, v == "T").ok());
            else if (type == 'N')
                ASSERT_TRUE((*t)->setNumber(f, it.value().toDouble()).ok());
            else if (type == 'D')
                ASSERT_TRUE((*t)->setDate(f, engine::Date::fromYmd(std::stoi(v.substr(0, 4)), std::stoi(v.substr(4, 2)),
                                                                  std::stoi(v.substr(6, 2)))).ok());
            else
                ASSERT_TRUE((*t)->setString(f, v).ok());
        }
        if (row.contains("*"))
            ASSERT_TRUE((*t)->deleteRecord().ok());
        else
            ASSERT_TRUE((*t)->post().ok());
    }
    ASSERT_TRUE((*t)->close().ok());
}

std::vector<FieldSpec> specsOf(const QStringList& names, char type = 'C', int width = 30) {
    std::vector<FieldSpec> out;
    for (const QString& n : names)
        out.push_back(FieldSpec{n.toStdString(), n == "MEMO" ? 'M' : type, n == "MEMO" ? 10 : width, 0});
    return out;
}

QString assignedTo(const ColumnAssignment& a, const QVector<SourceField>& sources, const QVector<DbfTarget>& targets,
                   const QString& field) {
    for (int t = 0; t < targets.size(); ++t) {
        if (targets[t].field == field)
            return a.columnOf(t) < 0 ? QString() : sources[a.columnOf(t)].name;
    }
    return "(no row)";
}

}  // namespace

class DbfImportTest : public DestinationFixture {};

TEST_F(DbfImportTest, ProposesSourceFieldsByNameAndType) {
    std::vector<FieldSpec> fields = {{"LAST_NAME", 'C', 20, 0}, {"CITY", 'C', 20, 0}, {"ZIP", 'N', 5, 0},
                                     {"NOTES", 'M', 10, 0}, {"STATE", 'L', 1, 0},
                                     {"DATE", 'D', 8, 0}};
    makeSource(file("src.dbf"), fields, {{{"LAST_NAME", "Lee"}}});
    const DbfSource source = openDbfSource(file("src.dbf"));
    ASSERT_TRUE(source.ok()) << source.problem.toStdString();
    const auto targets = dbfImportTargets(table_);
    const ColumnAssignment a = proposeDbfAssignment(source.fields, targets);
    EXPECT_EQ(assignedTo(a, source.fields, targets, "LNAME"), "");  // LAST_NAME is assigned by hand
    EXPECT_EQ(assignedTo(a, source.fields, targets, "CITY"), "CITY");
    EXPECT_EQ(assignedTo(a, source.fields, targets, "ZIP"), "ZIP");
    EXPECT_EQ(assignedTo(a, source.fields, targets, "MEMO"), "NOTES");
    EXPECT_EQ(assignedTo(a, source.fields, targets, "STATE"), "STATE");
    EXPECT_EQ(assignedTo(a, source.fields, targets, "DATE"), "DATE");
    EXPECT_EQ(assignedTo(a, source.fields, targets, "ISDEL"), "(no row)");
}

TEST_F(DbfImportTest, CopiesValuesAsTextAndSkipsDeletedRecords) {
    setShortDatePattern("MM/dd/yyyy");
    std::vector<FieldSpec> fields = {{"LAST_NAME", 'C', 60, 0}, {"CITY", 'C', 20, 0}, {"ZIP", 'N', 5, 0},
                                     {"ACTIVE", 'L', 1, 0}, {"SINCE", 'D', 8, 0}, {"NOTES", 'M', 10, 0}};
    makeSource(file("src.dbf"), fields,
               {{{"LAST_NAME", QString(45, 'x')}, {"CITY", "Salem"}, {"ZIP", "2134"}, {"ACTIVE", "T"},
                 {"SINCE", "19961208"}, {"NOTES", "line 1\r\nline 2"}},
                {{"LAST_NAME", "Gone"}, {"*", ""}},
                {{"LAST_NAME", "Kim"}}});
    DbfSource source = openDbfSource(file("src.dbf"));
    ASSERT_TRUE(source.ok());
    addPeople({"Old"});
    const auto targets = dbfImportTargets(table_);
    ColumnAssignment a = proposeDbfAssignment(source.fields, targets);
    auto row = [&targets](const char* field) {
        for (int t = 0; t < targets.size(); ++t) {
            if (targets[t].field == field)
                return t;
        }
        return -1;
    };
    a.assign(row("LNAME"), 0);
    a.assign(row("COUNTRY"), 3);  // a logical as text
    a.assign(row("USER1"), 4);    // a date in the short-date form
    a.assign(row("DATE"), 4);     // … which moves it to the date, in the stored form
    a.assign(row("USER2"), 2);    // ZIP moves from "Zip/Postal Code" to USER2
    const ImportOutcome o = runDbfImport(table_, source, targets, a, {});
    EXPECT_EQ(o.end, ImportOutcome::End::Complete);
    EXPECT_EQ(o.imported, 2);
    EXPECT_EQ(o.cut, 1);
    EXPECT_EQ(column("LNAME"), QStringList({"Old", QString(30, 'x'), "Kim"}));
    EXPECT_EQ(column("CITY"), QStringList({"", "Salem", ""}));
    EXPECT_EQ(column("USER2"), QStringList({"", "2134", ""}));
    EXPECT_EQ(column("ZIP"), QStringList({"", "", ""}));
    EXPECT_EQ(column("COUNTRY"), QStringList({"", "T", "F"}));
    EXPECT_EQ(column("USER1"), QStringList({"", "", ""}));
    EXPECT_EQ(column("DATE"), QStringList({"", "19961208", ""}));
    EXPECT_EQ(QString::fromStdString(*table_.table()->memoAt(2, table_.table()->fieldIndex("MEMO"))), "line 1\r\nline 2");
    expectTagsRebuilt();
}

TEST_F(DbfImportTest, RefusesWhatCannotBeImported) {
    makeSource(file("empty.dbf"), specsOf({"LNAME"}), {});
    makeSource(file("alldeleted.dbf"), specsOf({"LNAME"}), {{{"LNAME", "x"}, {"*", ""}}});
    makeSource(file("memo.dbf"), specsOf({"LNAME", "MEMO"}), {{{"LNAME", "x"}}});
    QFile::remove(file("memo.FPT")) || QFile::remove(file("memo.fpt"));
    writeFile("text.dbf", "LNAME,FNAME\nLee,Ann\n");
    QByteArray damaged;
    {
        makeSource(file("ok.dbf"), specsOf({"LNAME"}), {{{"LNAME", "x"}}});
        QFile f(file("ok.dbf"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        damaged = f.readAll().left(40);
    }
    writeFile("damaged.dbf", damaged);
    struct Case {
        const char* name;
        QString expected;  // the message starts with this
    } cases[] = {
        {"empty.dbf", "There are no records in " + file("empty.dbf")},
        {"alldeleted.dbf", "There are no records in " + file("alldeleted.dbf")},
        {"memo.dbf", "Unable to open the file " + file("memo.dbf") + "\nThe memo file"},
        {"text.dbf", "Unable to open the file " + file("text.dbf") + "\n"},
        {"damaged.dbf", "Unable to open the file " + file("damaged.dbf") + "\n"},
        {"missing.dbf", "Unable to open the file " + file("missing.dbf") + "\n"},
    };
    for (const Case& c : cases) {
        const DbfSource s = openDbfSource(file(c.name));
        EXPECT_TRUE(s.problem.startsWith(c.expected)) << c.name << ": " << s.problem.toStdString();
        EXPECT_FALSE(s.table) << c.name;
    }
}

class OlderImportTest : public DestinationFixture {};

namespace {
const QStringList kVersion1 = {"LNAME", "FNAME", "MIDDLE", "TITLE", "ORG",   "STREET", "CITY",    "STATE", "ZIP",
                               "COUNTRY", "PHONE", "EMAIL", "FAX",  "NOTES", "PREFIX", "CARRIER", "MEMO"};
const QStringList kVersion2 = {"LNAME", "FNAME", "MIDDLE", "TITLE", "ORG",  "STREET", "STREET2", "CITY",
                               "STATE", "ZIP",   "COUNTRY", "PHONE", "PHONE2", "EMAIL", "FAX",   "CODES",
                               "PREFIX", "DATE", "USER1",  "USER2", "MEMO",  "TAG"};
}  // namespace

TEST_F(OlderImportTest, RecognisesEachVersionByItsFields) {
    auto v1 = specsOf(kVersion1);
    v1.push_back({"DATE", 'D', 8, 0});
    auto v2 = specsOf(kVersion2);
    v2.push_back({"ISDEL", 'L', 1, 0});
    auto v2Lacking = v2;
    v2Lacking.erase(v2Lacking.begin() + 6);  // STREET2
    auto v1Extra = v1;
    v1Extra.push_back({"EXTRA", 'C', 5, 0});
    struct Case {
        const char* name;
        std::vector<FieldSpec> fields;
        std::optional<OlderVersion> version;
    } cases[] = {
        {"v1.dbf", v1, OlderVersion::V1},
        {"v1extra.dbf", v1Extra, OlderVersion::V1},
        {"v2.dbf", v2, OlderVersion::V2},
        {"v2lacking.dbf", v2Lacking, std::nullopt},
    };
    for (const Case& c : cases) {
        makeSource(file(c.name), c.fields, {{{"LNAME", "x"}}});
        const DbfSource s = openDbfSource(file(c.name));
        ASSERT_TRUE(s.ok()) << c.name;
        EXPECT_EQ(recogniseOlderTable(s), c.version) << c.name;
    }
    const DbfSource lacking = openDbfSource(file("v2lacking.dbf"));
    EXPECT_EQ(olderTableProblem(lacking, OlderVersion::V2, file("v2lacking.dbf")),
              file("v2lacking.dbf") + " does not appear to be a Qorvel 2.x DBF");
    EXPECT_EQ(olderTableProblem(lacking, OlderVersion::V1, file("v2lacking.dbf")),
              file("v2lacking.dbf") + " does not appear to be a Qorvel 1.x DBF");
}

TEST_F(OlderImportTest, CopiesAFirstVersionTableByItsPlan) {
    auto fields = specsOf(kVersion1);
    fields.push_back({"DATE", 'D', 8, 0});
    makeSource(file("v1.dbf"), fields,
               {{{"LNAME", "Lee"}, {"FNAME", "Ann"}, {"NOTES", "ABC"}, {"CARRIER", "C001"}, {"DATE", "19961208"},
                 {"STREET", "1 Main St"}, {"MEMO", "abcd"}},
                {{"LNAME", "Kim"}}});
    DbfSource source = openDbfSource(file("v1.dbf"));
    const ImportOutcome o = runOlderImport(table_, source, OlderVersion::V1, {});
    EXPECT_EQ(o.imported, 2);
    EXPECT_EQ(column("LNAME"), QStringList({"Lee", "Kim"}));
    EXPECT_EQ(column("CODES"), QStringList({"ABC", ""}));  // the notes
    EXPECT_EQ(column("STREET"), QStringList({"1 Main St", ""}));
    EXPECT_EQ(column("DATE"), QStringList({"19961208", ""}));
    // A memo of four characters gets the blank the record editor gives it.
    EXPECT_EQ(*table_.table()->memoAt(1, table_.table()->fieldIndex("MEMO")), "abcd ");
    expectTagsRebuilt();
}

TEST_F(OlderImportTest, ASecondVersionRecordStaysSoftDeletedAndUntagged) {
    auto fields = specsOf(kVersion2);
    fields.push_back({"ISDEL", 'L', 1, 0});
    makeSource(file("v2.dbf"), fields,
               {{{"LNAME", "Lee"}, {"STREET2", "Apt 2"}, {"PHONE2", "555"}, {"USER1", "u1"}, {"USER2", "u2"},
                 {"CODES", "XY"}, {"DATE", "20260102"}, {"TAG", "T0000001"}},
                {{"LNAME", "Gone"}, {"ISDEL", "T"}, {"TAG", "T0000001"}}});
    DbfSource source = openDbfSource(file("v2.dbf"));
    const ImportOutcome o = runOlderImport(table_, source, OlderVersion::V2, {});
    EXPECT_EQ(o.imported, 2);
    EXPECT_EQ(column("STREET2"), QStringList({"Apt 2", ""}));
    EXPECT_EQ(column("PHONE2"), QStringList({"555", ""}));
    EXPECT_EQ(column("USER1") + column("USER2") + column("CODES"), QStringList({"u1", "", "u2", "", "XY", ""}));
    EXPECT_EQ(column("DATE"), QStringList({"20260102", ""}));
    EXPECT_EQ(column("TAG"), QStringList({"", ""}));
    EXPECT_EQ(column("ISDEL"), QStringList({"F", "T"}));
    EXPECT_FALSE(table_.table()->deletedAt(1));
    EXPECT_TRUE(table_.table()->deletedAt(2));
    ASSERT_TRUE(table_.setQuery("!ISDEL"));
    EXPECT_EQ(table_.recordCount(), 1u);
}
