#include "utilities/text_import.h"

#include "import_export_fixtures.h"
#include "utilities/header_names.h"
#include "utilities/import_sample.h"

#include <QMap>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace qorvel;

namespace {

// The request the window makes after the user matched columns to these fields in order.
TextImportRequest requestFor(const QString& path, const Dataset& table, const QStringList& fields,
                             EncodingChoice encoding = EncodingChoice::Automatic) {
    const auto targets = importTargets(table);
    const ImportSample sample = readImportSample(path, encoding, targets);
    EXPECT_TRUE(sample.problem.isEmpty()) << sample.problem.toStdString();
    TextImportRequest r;
    r.path = path;
    r.encoding = sample.encoding;
    r.targets = targets;
    r.assignment = assignByFieldOrder(fields, sample.columnCount, targets);
    return r;
}

using Records = QVector<QMap<QString, QString>>;  // per record, the fields that have a value

Records records(DestinationFixture& f, const QStringList& fields) {
    Records out;
    QVector<QStringList> columns;
    for (const QString& field : fields)
        columns.append(f.column(field.toLatin1().constData()));
    for (int r = 0; r < (columns.isEmpty() ? 0 : columns[0].size()); ++r) {
        QMap<QString, QString> rec;
        for (int c = 0; c < fields.size(); ++c) {
            if (!columns[c][r].isEmpty())
                rec.insert(fields[c], columns[c][r]);
        }
        out.append(rec);
    }
    return out;
}

}  // namespace

class TextImportTest : public DestinationFixture {};

TEST_F(TextImportTest, AppendsOneRecordPerLine) {
    const QStringList three = {"LNAME", "CITY", "STATE"};
    struct Case {
        const char* name;
        QByteArray text;
        Records expected;
        int cut = 0;
    } cases[] = {
        {"a quoted value keeps its comma and loses its quotes", "Lee,\"Salem, North\",OR\r\nKim,Bend,OR\r\n",
         {{{"LNAME", "Lee"}, {"CITY", "Salem, North"}, {"STATE", "OR"}}, {{"LNAME", "Kim"}, {"CITY", "Bend"}, {"STATE", "OR"}}}},
        // A doubled quote inside quotes is one quote, as spreadsheets write it.
        {"a doubled quote is one quote", "\"O\"\"Hara\",Cork\r\n\"Say \"\"Hi\"\"\",Hull\r\n",
         {{{"LNAME", "O\"Hara"}, {"CITY", "Cork"}}, {{"LNAME", "Say \"Hi\""}, {"CITY", "Hull"}}}},
        {"a quoted value may hold a line break", "\"Lee\",\"North\nSalem\",OR\nKim,Bend,OR\n",
         {{{"LNAME", "Lee"}, {"CITY", "North Salem"}, {"STATE", "OR"}}, {{"LNAME", "Kim"}, {"CITY", "Bend"}, {"STATE", "OR"}}}},
        {"a two-line file imports both lines", "Lee\nKim", {{{"LNAME", "Lee"}}, {{"LNAME", "Kim"}}}},
        {"a blank line in the middle adds an empty record", "Lee,A,B\n\nKim,C,D\n",
         {{{"LNAME", "Lee"}, {"CITY", "A"}, {"STATE", "B"}}, {}, {{"LNAME", "Kim"}, {"CITY", "C"}, {"STATE", "D"}}}},
        {"a 45-character piece keeps its first 30", QByteArray(45, 'x') + ",Bend\nKim,Bend\n",
         {{{"LNAME", QString(30, 'x')}, {"CITY", "Bend"}}, {{"LNAME", "Kim"}, {"CITY", "Bend"}}}, 1},
        {"UTF-8 with a byte order mark", "\xEF\xBB\xBFM\xC3\xBCller,K\xC3\xB6ln\nJos\xC3\xA9,Le\xC3\xB3n\n",
         {{{"LNAME", "Müller"}, {"CITY", "Köln"}}, {{"LNAME", "José"}, {"CITY", "León"}}}},
        {"UTF-8 without one", "M\xC3\xBCller,K\xC3\xB6ln\n\xE2\x82\xAC,x\n",
         {{{"LNAME", "Müller"}, {"CITY", "Köln"}}, {{"LNAME", "€"}, {"CITY", "x"}}}},
        {"Windows-1252", "M\xFCller,K\xF6ln\r\n\x80,x\r\n", {{{"LNAME", "Müller"}, {"CITY", "Köln"}}, {{"LNAME", "€"}, {"CITY", "x"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(table_.table()->zap().ok());
        const QString path = writeFile("in.csv", c.text);
        const ImportOutcome o = runTextImport(table_, requestFor(path, table_, three), {});
        EXPECT_EQ(o.end, ImportOutcome::End::Complete);
        EXPECT_EQ(o.imported, c.expected.size());
        EXPECT_EQ(o.cut, c.cut);
        EXPECT_EQ(records(*this, three), c.expected);
        expectTagsRebuilt();
    }
}

TEST_F(TextImportTest, OnlyTheFirstLinesPiecesBecomeColumns) {
    const QString path = writeFile("in.csv", "a,b,c,d,e\n1,2,3,4,5,6,7\n");
    const QStringList seven = {"LNAME", "FNAME", "MIDDLE", "PREFIX", "TITLE", "ORG", "CITY"};
    const ImportOutcome o = runTextImport(table_, requestFor(path, table_, seven), {});
    EXPECT_EQ(o.imported, 2);
    EXPECT_EQ(column("TITLE"), QStringList({"e", "5"}));
    EXPECT_EQ(column("ORG"), QStringList({"", ""}));
    EXPECT_EQ(column("CITY"), QStringList({"", ""}));
}

TEST_F(TextImportTest, AHeaderRowIsSkippedAndAssignsByName) {
    const QString path = writeFile("in.csv",
                                   "First Name,Last Name,Company,E-mail Address,Business City\r\n"
                                   "Ann,Lee,Acme,ann@acme.example,Salem\r\n"
                                   "Bo,Kim,,bo@kim.example,Bend\r\n");
    const auto targets = importTargets(table_);
    const ImportSample sample = readImportSample(path, EncodingChoice::Automatic, targets);
    ASSERT_TRUE(sample.headerProposed);
    TextImportRequest r;
    r.path = path;
    r.encoding = sample.encoding;
    r.targets = targets;
    r.headerRow = true;
    r.assignment = assignByHeaders(sample.rows[0], targets, sample.rows.mid(1));
    const ImportOutcome o = runTextImport(table_, r, {});
    EXPECT_EQ(o.imported, 2);
    EXPECT_EQ(records(*this, {"FNAME", "LNAME", "ORG", "EMAIL", "CITY"}),
              Records({{{"FNAME", "Ann"}, {"LNAME", "Lee"}, {"ORG", "Acme"}, {"EMAIL", "ann@acme.example"}, {"CITY", "Salem"}},
                       {{"FNAME", "Bo"}, {"LNAME", "Kim"}, {"EMAIL", "bo@kim.example"}, {"CITY", "Bend"}}}));
}

TEST_F(TextImportTest, TheReportCountsCutValuesAndNamesUnstorableCharacters) {
    addPeople({"Old"});
    const QString path = writeFile("in.csv", QByteArray(45, 'x') + ",Salem\n\xC5\x81ukasz," + QByteArray(40, 'y') + "\n");
    const ImportOutcome o = runTextImport(table_, requestFor(path, table_, {"LNAME", "CITY"}), {});
    EXPECT_EQ(o.cut, 2);
    ASSERT_EQ(o.unstorable.size(), 1);
    EXPECT_EQ(column("LNAME"), QStringList({"Old", QString(30, 'x'), "?ukasz"}));
    const QString report = importReport(o);
    EXPECT_TRUE(report.startsWith("Import complete. Imported 2 records.\n")) << report.toStdString();
    EXPECT_TRUE(report.contains("2 values were longer than their field and were cut.")) << report.toStdString();
    EXPECT_TRUE(report.contains("Line 2, Last Name: \"Łukasz\" was stored as \"?ukasz\" (Ł cannot be stored).")) << report.toStdString();
}

TEST_F(TextImportTest, CancelKeepsTheRecordsSoFarAndRebuildsTheTags) {
    addPeople({"Old1", "Old2"});
    QByteArray text;
    for (int i = 0; i < 50; ++i)
        text += "New" + QByteArray::number(i) + "\n";
    const QString path = writeFile("in.csv", text);
    int asked = 0;
    bool cancellableDuringRebuild = true;
    QStringList steps;
    RunFeedback feedback;
    feedback.cancelled = [&asked] { return ++asked == 10; };
    feedback.step = [&steps](const QString& s) { steps << s; };
    feedback.cancellable = [&cancellableDuringRebuild](bool on) { cancellableDuringRebuild = on; };
    const ImportOutcome o = runTextImport(table_, requestFor(path, table_, {"LNAME"}), feedback);
    EXPECT_EQ(o.end, ImportOutcome::End::Cancelled);
    EXPECT_EQ(o.imported, 10);
    EXPECT_EQ(importReport(o), "Import cancelled after importing 10 records.");
    EXPECT_EQ(column("LNAME").size(), 12);
    EXPECT_EQ(column("LNAME").last(), "New9");
    EXPECT_EQ(steps, QStringList({"Importing records", "Rebuilding Indexes "}));
    EXPECT_FALSE(cancellableDuringRebuild);
    EXPECT_TRUE(o.indexesBuilt);
    expectTagsRebuilt();
}

TEST_F(TextImportTest, AWriteErrorStopsTheRunAndKeepsWhatWasWritten) {
    addPeople({"Old"});
    QByteArray text;
    for (int i = 0; i < 400; ++i)
        text += "Name" + QByteArray::number(i) + "," + QByteArray(200, 'c') + "\n";
    const QString path = writeFile("in.csv", text);
    const qint64 before = QFileInfo(path_).size();
    ImportOutcome o;
    {
        // Room for some 20 records.
        const FileSizeLimit full(before + 20 * 400);
        o = runTextImport(table_, requestFor(path, table_, {"LNAME", "ORG"}), {});
    }
    EXPECT_EQ(o.end, ImportOutcome::End::WriteError);
    EXPECT_GT(o.imported, 0);
    EXPECT_LT(o.imported, 400);
    EXPECT_TRUE(importReport(o).startsWith(
        QString("Unknown error writing to data file after importing %1 records.").arg(o.imported)));
    // Reopened, the table holds the old record and whole new ones, nothing more.
    table_.close();
    ASSERT_TRUE(OpenTableFile(path_, table_));
    const QStringList names = column("LNAME");
    EXPECT_EQ(names.size(), o.imported + 1);
    EXPECT_EQ(names.first(), "Old");
    EXPECT_EQ(names.last(), QString("Name%1").arg(o.imported - 1));
}

// A kill in the middle of an import: the table keeps its old records and whole new ones,
// and its index reads as missing, so the next open offers the rebuild.
TEST_F(TextImportTest, AKillInTheMiddleLeavesWholeRecordsAndAMissingIndex) {
    addPeople({"Old1", "Old2", "Old3"});
    QByteArray text;
    for (int i = 0; i < 2000; ++i)
        text += "New" + QByteArray::number(i) + ",\"Street " + QByteArray::number(i) + "\"\n";
    const QString path = writeFile("in.csv", text);
    const TextImportRequest request = requestFor(path, table_, {"LNAME", "STREET"});

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int records = 0;
        RunFeedback feedback;
        feedback.cancelled = [&records] {
            if (++records == 777)
                ::kill(::getpid(), SIGKILL);
            return false;
        };
        runTextImport(table_, request, feedback);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    table_.close();
    auto reopened = engine::Table::open(path_.toStdString());
    ASSERT_TRUE(reopened.ok()) << reopened.message();
    engine::Table& t = **reopened;
    EXPECT_EQ(t.orderCount(), 0);  // no index: the open asks for the rebuild
    ASSERT_EQ(t.recordCount(), 3u + 777u);
    const int lname = t.fieldIndex("LNAME"), street = t.fieldIndex("STREET");
    for (uint32_t r = 1; r <= t.recordCount(); ++r) {
        if (r <= 3) {
            EXPECT_EQ(t.stringAt(r, lname), "Old" + std::to_string(r));
            continue;
        }
        const std::string n = std::to_string(r - 4);
        EXPECT_EQ(t.stringAt(r, lname), "New" + n);
        EXPECT_EQ(t.stringAt(r, street), "Street " + n);
    }
}
