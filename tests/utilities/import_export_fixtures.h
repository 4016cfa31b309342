#pragma once

#include "data/address_list.h"
#include "data/address_schema.h"
#include "data/address_table.h"
#include "data/dataset.h"
#include "qstring_printer.h"

#include "address_fixture.h"
#include "temp_home.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

// While it lives, no file of this process may grow past the given size: a full disk as a
// run sees it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit small = old_;
        small.rlim_cur = static_cast<rlim_t>(bytes);
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
};

// The field's values in record order, deleted records too.
inline QStringList fieldColumn(qorvel::Dataset& table, const char* field) {
    QStringList out;
    qorvel::engine::Table* t = table.table();
    if (!t)
        return {"(not open)"};
    const int f = t->fieldIndex(field);
    for (uint32_t r = 1; r <= t->recordCount(); ++r)
        out << QString::fromStdString(t->stringAt(r, f));
    return out;
}

inline QString writeFileAt(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
}

// All 26 tags exist and agree with the records.
inline void expectTagsRebuilt(qorvel::Dataset& table) {
    qorvel::engine::Table* t = table.table();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->orderCount(), qorvel::address::kTagCount);
    EXPECT_FALSE(t->productionIndexInvalid());
    const auto checked = t->checkIndexes();
    EXPECT_TRUE(checked.ok()) << checked.message();
}

// An address table in a scratch folder, open as an import's own table object is.
class DestinationFixture : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        path_ = file("LIST.DBF");
        ASSERT_TRUE(qorvel::address::createTable(path_.toStdString()).ok());
        qorvel::defineAddressFields(table_);
        ASSERT_TRUE(qorvel::OpenTableFile(path_, table_));
    }

    QString file(const QString& name) const { return dir_.filePath(name); }
    QString writeFile(const QString& name, const QByteArray& bytes) const { return writeFileAt(file(name), bytes); }
    QStringList column(const char* field) { return fieldColumn(table_, field); }
    void expectTagsRebuilt() { ::expectTagsRebuilt(table_); }

    // Appends records with the given last names (and first names when given).
    void addPeople(const QStringList& last, const QStringList& first = {}) {
        qorvel::engine::Table* t = table_.table();
        for (int i = 0; i < last.size(); ++i) {
            ASSERT_TRUE(t->appendBlank().ok());
            ASSERT_TRUE(t->setString(t->fieldIndex("LNAME"), last[i].toStdString()).ok());
            if (i < first.size()) {
                ASSERT_TRUE(t->setString(t->fieldIndex("FNAME"), first[i].toStdString()).ok());
            }
            ASSERT_TRUE(t->post().ok());
        }
        ASSERT_TRUE(t->flush().ok());
    }

    QTemporaryDir dir_;
    QString path_;
    qorvel::Dataset table_;
};

// An address table (DATA/LIST.DBF unless named) in a fresh home, open in an address list
// as the main window holds it, for what borrows the table.
class ListFixture : public ::testing::Test {
public:
    void open(const std::vector<FixturePerson>& people, const QString& name = QStringLiteral("LIST")) {
        list_.close();
        path_ = makeAddressTable(home_, name, people);
        ASSERT_FALSE(path_.isEmpty());
        ASSERT_TRUE(list_.OpenQVWDBF(path_));
        ASSERT_TRUE(list_.isOpen());
    }

    QString file(const QString& name) const { return home_.file(name); }
    QString writeFile(const QString& name, const QByteArray& bytes) const { return writeFileAt(file(name), bytes); }

    TempHome home_;
    QString path_;
    qorvel::AddressList list_;
};
