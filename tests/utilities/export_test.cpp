#include "utilities/delimited_writer.h"
#include "utilities/export_job.h"
#include "utilities/header_names.h"
#include "utilities/import_sample.h"
#include "utilities/text_import.h"

#include "import_export_fixtures.h"
#include "engine/tool/address_generator.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

using namespace qorvel;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every stored field of the visible records, in the table's order, as text.
QVector<QMap<QString, QString>> visibleRecords(Dataset& table, const QStringList& fields) {
    QVector<QMap<QString, QString>> out;
    std::vector<uint32_t> records;
    EXPECT_TRUE(table.table()->visibleRecords(records).ok());
    for (uint32_t r : records) {
        QMap<QString, QString> rec;
        for (const QString& f : fields) {
            const int i = table.table()->fieldIndex(f.toStdString());
            rec.insert(f, QString::fromStdString(table.table()->fields()[size_t(i)].type == 'M'
                                                     ? *table.table()->memoAt(r, i)
                                                     : table.table()->stringAt(r, i)));
        }
        out.append(rec);
    }
    return out;
}

const QStringList kCopied = {"LNAME", "FNAME", "MIDDLE", "PREFIX", "TITLE", "ORG",   "STREET", "STREET2", "CITY",  "STATE",
                             "ZIP",   "COUNTRY", "PHONE", "PHONE2", "FAX",  "EMAIL", "CODES",  "USER1",  "USER2", "DATE"};

}  // namespace

class ExportTest : public ListFixture {
public:
    void SetUp() override {
        path_ = makeAddressTable(home_, "LIST", {});
        {
            auto t = engine::Table::open(path_.toStdString());
            ASSERT_TRUE(t.ok());
            ASSERT_TRUE(tool::appendGeneratedAddresses(**t, 100, 7).ok());
            // One organization with quotes in it, as a spreadsheet would hold it.
            ASSERT_TRUE((*t)->goTo(5).ok());
            ASSERT_TRUE((*t)->setString((*t)->fieldIndex("ORG"), "The \"Best\" Bakery").ok());
            ASSERT_TRUE((*t)->setLogical((*t)->fieldIndex("ISDEL"), false).ok());
            ASSERT_TRUE((*t)->recall().ok());
            ASSERT_TRUE((*t)->close().ok());
        }
        ASSERT_TRUE(list_.OpenQVWDBF(path_));
        ASSERT_TRUE(list_.isOpen());
    }
    // The filter of one box (its number in box order), as the main window sets it.
    void filter(int box, const QString& text) {
        list_.criteria().texts[size_t(box)] = text;
        ASSERT_TRUE(list_.ApplyFilter());
        ASSERT_TRUE(list_.filterSet());
    }
    Dataset& shown() { return list_.dataset(); }
};

TEST_F(ExportTest, TextHoldsTheFilteredRecordsInTheListsOrder) {
    list_.SetOrderTo("First Name");
    filter(8, "MA");
    const auto expected = visibleRecords(shown(), textExportFields());
    ASSERT_GT(expected.size(), 2);
    ASSERT_LT(expected.size(), 50);
    const ExportOutcome o = runExport(list_, {file("MYLIST.TXT"), ExportFormat::Text, false}, {});
    EXPECT_TRUE(o.error.isEmpty()) << o.error.toStdString();
    EXPECT_EQ(o.written, expected.size());
    const QList<QByteArray> lines = readAll(file("MYLIST.TXT")).split('\n');
    ASSERT_EQ(lines.size(), expected.size() + 1);  // each line ends with CR LF
    for (int i = 0; i < expected.size(); ++i) {
        QStringList values;
        for (const QString& f : textExportFields())
            values << "\"" + QString(expected[i][f]).replace("\"", "\"\"") + "\"";
        EXPECT_EQ(QString::fromLatin1(lines[i]), values.join(",") + "\r") << i;
    }
}

TEST_F(ExportTest, QuotesInsideValuesAreDoubledSoTheyReadBack) {
    filter(3, "$Best");
    runExport(list_, {file("q.txt"), ExportFormat::Text, false}, {});
    EXPECT_TRUE(readAll(file("q.txt")).contains(",\"The \"\"Best\"\" Bakery\","));
}

TEST_F(ExportTest, TextWithFieldNamesReimportsIntoAnEmptyTable) {
    const ExportOutcome o = runExport(list_, {file("out.csv"), ExportFormat::Text, true}, {});
    ASSERT_TRUE(o.error.isEmpty());
    EXPECT_TRUE(readAll(file("out.csv")).startsWith("\"PREFIX\",\"FNAME\",\"MIDDLE\",\"LNAME\","));

    Dataset empty;
    defineAddressFields(empty);
    ASSERT_TRUE(address::createTable(file("EMPTY.DBF").toStdString()).ok());
    ASSERT_TRUE(OpenTableFile(file("EMPTY.DBF"), empty));
    const auto targets = importTargets(empty);
    ASSERT_EQ(targets.size(), 19);
    const ImportSample sample = readImportSample(file("out.csv"), EncodingChoice::Automatic, targets);
    ASSERT_TRUE(sample.headerProposed);
    TextImportRequest r{file("out.csv"), sample.encoding, true, targets,
                        assignByHeaders(sample.rows[0], targets, sample.rows.mid(1))};
    const ImportOutcome in = runTextImport(empty, r, {});
    EXPECT_EQ(in.imported, o.written);
    EXPECT_EQ(in.cut, 0);
    EXPECT_TRUE(in.unstorable.isEmpty());

    QStringList nineteen;
    for (const ImportTarget& t : targets)
        nineteen << t.field;
    ASSERT_TRUE(empty.setQuery(""));
    ASSERT_TRUE(empty.setOrder(0));
    const auto exported = visibleRecords(shown(), nineteen), imported = visibleRecords(empty, nineteen);
    EXPECT_EQ(imported, exported);
}

TEST_F(ExportTest, DbfCopyReadsBackInOtherSoftware) {
    QFile::remove(file("COPY.CDX"));
    writeFile("COPY.CDX", "an index of some other table");
    const ExportOutcome o = runExport(list_, {file("COPY.DBF"), ExportFormat::Dbf, false}, {});
    ASSERT_TRUE(o.error.isEmpty()) << o.error.toStdString();
    QStringList fields = kCopied;
    fields << "MEMO";
    const auto expected = visibleRecords(shown(), fields);
    EXPECT_EQ(o.written, expected.size());
    EXPECT_FALSE(QFile::exists(file("COPY.CDX")));
    EXPECT_FALSE(QFile::exists(file("~COPY-copy.DBF")));

    QProcess check;
    check.start(QORVEL_DBF_TOOL, {"check", file("COPY.DBF")});
    ASSERT_TRUE(check.waitForFinished());
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardError().toStdString();

    QProcess python;
    python.start("/usr/bin/python3", {"-c",
                             "import dbfread, json, sys\n"
                             "t = dbfread.DBF(sys.argv[1], encoding='cp1252', char_decode_errors='strict')\n"
                             "print(json.dumps([dict(r) for r in t], default=str))\n",
                             file("COPY.DBF")});
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    ASSERT_EQ(rows.size(), expected.size());
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows[i].toObject();
        for (const QString& f : fields) {
            QString want = expected[i][f];
            if (f == "MEMO" && !want.isEmpty() && want.size() % 4 == 0)
                want += ' ';  // saved as the record editor saves memos
            EXPECT_EQ(row[f].toString(), want) << i << " " << f.toStdString();
        }
        EXPECT_EQ(row["ISDEL"].toBool(), false);
        EXPECT_EQ(row["TAG"].toString(), "");
    }
}

TEST_F(ExportTest, ACopyOpenedAsAnAddressTableHasNoIndex) {
    runExport(list_, {file("COPY.DBF"), ExportFormat::Dbf, false}, {});
    Dataset copy;
    defineAddressFields(copy);
    ASSERT_TRUE(OpenTableFile(file("COPY.DBF"), copy));
    EXPECT_EQ(copy.table()->orderCount(), 0);  // the main window asks to rebuild
}

TEST_F(ExportTest, ReplacesAnExistingFile) {
    for (ExportFormat format : {ExportFormat::Text, ExportFormat::Dbf}) {
        const QString target = file(format == ExportFormat::Text ? "MYLIST.TXT" : "MYLIST.DBF");
        writeFile(QFileInfo(target).fileName(), "old contents");
        const ExportOutcome o = runExport(list_, {target, format, false}, {});
        EXPECT_TRUE(o.error.isEmpty()) << o.error.toStdString();
        EXPECT_FALSE(readAll(target).startsWith("old contents"));
    }
}

TEST_F(ExportTest, CancelKeepsWhatWasWritten) {
    for (ExportFormat format : {ExportFormat::Text, ExportFormat::Dbf}) {
        const QString target = file(format == ExportFormat::Text ? "part.txt" : "PART.DBF");
        int asked = 0;
        RunFeedback feedback;
        feedback.cancelled = [&asked] { return ++asked == 7; };
        const ExportOutcome o = runExport(list_, {target, format, false}, feedback);
        EXPECT_TRUE(o.cancelled);
        EXPECT_EQ(o.written, 7);
        if (format == ExportFormat::Text) {
            EXPECT_EQ(readAll(target).count('\n'), 7);
        } else {
            auto t = engine::Table::open(target.toStdString());
            ASSERT_TRUE(t.ok());
            EXPECT_EQ((*t)->recordCount(), 7u);
        }
    }
}

TEST_F(ExportTest, AnErrorLeavesNoHalfWrittenFile) {
    for (ExportFormat format : {ExportFormat::Text, ExportFormat::Dbf}) {
        const QString name = format == ExportFormat::Text ? "full.txt" : "FULL.DBF";
        const QString kept = file(format == ExportFormat::Text ? "kept.txt" : "KEPT.DBF");
        writeFile(QFileInfo(kept).fileName(), "old contents");
        for (const QString& target : {file(name), kept}) {
            ExportOutcome o;
            {
                const FileSizeLimit full(2000);
                o = runExport(list_, {target, format, false}, {});
            }
            EXPECT_FALSE(o.error.isEmpty()) << name.toStdString();
            EXPECT_TRUE(exportErrorMessage(o).startsWith("There was an error copying\n"));
        }
        EXPECT_FALSE(QFile::exists(file(name))) << name.toStdString();
        EXPECT_EQ(readAll(kept), "old contents");
        EXPECT_EQ(QDir(home_.path()).entryList({"~*"}, QDir::Files), QStringList()) << name.toStdString();
    }
}

TEST(ExportTarget, RefusesWrongExtensionsAndTheOpenTable) {
    struct Case {
        const char* target;
        ExportFormat format;
        const char* problem;
    } cases[] = {
        {"/d/OUT.DBF", ExportFormat::Dbf, ""},
        {"/d/out.dbf", ExportFormat::Dbf, ""},
        {"/d/OUT.TXT", ExportFormat::Dbf, "Must have a .DBF extension"},
        {"/d/OUT", ExportFormat::Dbf, "Must have a .DBF extension"},
        {"/d/OUT.TXT", ExportFormat::Text, ""},
        {"/d/list.dbf", ExportFormat::Dbf, "Cannot copy a file to itself!"},
        {"/d/LIST.DBF", ExportFormat::Text, "Cannot copy a file to itself!"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exportTargetProblem(c.target, c.format, "/d/LIST.DBF"), QString(c.problem)) << c.target;
    EXPECT_EQ(overwriteQuestion("/d/MYLIST.TXT"), "/d/MYLIST.TXT already exists.\nDo you want to overwrite it?");
}
