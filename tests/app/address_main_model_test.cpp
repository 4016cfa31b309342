// The main window's rules for adding a record, on its model without the window:
// the duplicate-name check, city and state from a ZIP on file, and carried values.
#include "app/address_main_model.h"

#include "address_fixture.h"
#include "scripted_dialog_service.h"
#include "temp_home.h"

#include <QDate>
#include <QSignalSpy>
#include <QtTest>

using namespace qorvel;

namespace {

const std::vector<FixturePerson> kPeople = {
    {"Smith", "John", nullptr, nullptr, "Boston", "MA", "02134"},
    {"Jones", "Mary", nullptr, nullptr, "Springfield", "MA", "01101"},
    {"Adams", "Zoe", nullptr, nullptr, "Chicago", "IL", "60601"},
};

// The model on a home holding kPeople, with these lines in section [Adding].
struct Model {
    explicit Model(const QByteArray& adding = {}) {
        home.write("QORVEL.ini", "[Misc]\nGettingStarted=1\n[Adding]\n" + adding);
        path = makeAddressTable(home, "ADD0001", kPeople);
        model.LoadPreferences();
        model.OpenQVWDBF(path);
    }
    Dataset& t() { return model.TableQVW(); }
    TempHome home;
    QString path;
    AddressMainModel model;
};

}  // namespace

class AddressMainModelTest : public QObject {
    Q_OBJECT
private slots:
    void duplicateNameCheck();
    void cityAndStateFromAZipOnFile();
    void carriedAndDefaultValues();
};

void AddressMainModelTest::duplicateNameCheck() {
    struct Case {
        const char *first, *last;
        std::optional<bool> answer;  // nullopt: no question is expected
        bool carryOn;
        const char* currentAfter;
    } cases[] = {
        {"john", "SMITH", false, false, "Smith"},     // No: the duplicate becomes current
        {"John", "Smith", true, true, "Jones"},       // Yes: adding goes on from where it was
        {"Jo", "Smith", std::nullopt, true, "Jones"},  // the whole first name must agree
        {"Ann", "Young", std::nullopt, true, "Jones"},
    };
    for (const Case& c : cases) {
        Model m;
        ScriptedDialogService dialogs;
        if (c.answer)
            dialogs.answers = {*c.answer};
        QSignalSpy beeps(&m.model, &AddressMainModel::beep);
        QVERIFY(m.t().goToRecord(2));  // Jones
        m.t().table()->setExact(false);
        QCOMPARE(m.model.CheckDupName(c.first, c.last), c.carryOn);
        QCOMPARE(dialogs.shown.size(), size_t(c.answer ? 1 : 0));
        QCOMPARE(beeps.count(), c.answer ? 1 : 0);
        if (c.answer) {
            QCOMPARE(dialogs.shown[0].title, QString("Possible Duplicate"));
            QCOMPARE(dialogs.lastText(),
                     QString("Possible duplicate: \n\nJohn Smith\n1 Main St.\nBoston,MA 02134\n\nContinue adding?"));
        }
        QCOMPARE(m.t().text("LNAME"), QString(c.currentAfter));
        // The order and the exact setting are as they were.
        QCOMPARE(m.t().orderName(), QString("LNAME"));
        QVERIFY(!m.t().table()->exact());
    }
}

void AddressMainModelTest::cityAndStateFromAZipOnFile() {
    struct Case {
        const char* zip;
        bool found;
        const char *city, *state;
    } cases[] = {
        {"02134", true, "Boston", "MA"},
        {"0110", true, "Springfield", "MA"},  // the beginning of a ZIP is enough
        {"99999", false, "", ""},
        {"", false, "", ""},
    };
    Model m;
    const uint32_t here = m.t().recNo();
    for (const Case& c : cases) {
        QString city, state;
        QCOMPARE(m.model.FillCityState(c.zip, city, state), c.found);
        QCOMPARE(city, QString(c.city));
        QCOMPARE(state, QString(c.state));
        QCOMPARE(m.t().recNo(), here);
        QCOMPARE(m.t().orderName(), QString("LNAME"));
    }
}

void AddressMainModelTest::carriedAndDefaultValues() {
    struct Case {
        const char* adding;
        NewRecordEntry entry;
        // Expected ZIP, CITY, STATE, COUNTRY, ORG, STREET, DATE ("today" for today's date).
        QStringList values;
    } cases[] = {
        {"", {}, {"", "", "", "", "", "", ""}},
        {"CarryZip=1\nCarryCity=1\nCarryState=1\nCarrySA1=1\n",
         {},
         {"60601", "Chicago", "IL", "", "", "1 Main St.", ""}},
        // What the New Record dialog and the ZIP lookup gave wins over carried values.
        {"CarryZip=1\nCarryCity=1\nCarryState=1\n",
         {"02134", "Young", "Ann", "Boston", "MA"},
         {"02134", "Boston", "MA", "", "", "", ""}},
        {"CarryCountry=1\nDefaultCountry=USA\n", {}, {"", "", "", "Canada", "", "", ""}},
        {"DefaultCountry=USA\nPlugDate=1\nCarryOrg=1\n", {}, {"", "", "", "USA", "Acme", "", "today"}},
    };
    const char* const fields[] = {"ZIP", "CITY", "STATE", "COUNTRY", "ORG", "STREET", "DATE"};
    for (const Case& c : cases) {
        Model m(c.adding);
        // Adding from Adams, who works at Acme in Canada.
        QCOMPARE(m.t().text("LNAME"), QString("Adams"));
        m.t().setText("ORG", "Acme");
        m.t().setText("COUNTRY", "Canada");
        QVERIFY(m.t().post());
        const CarriedValues carried = m.model.carriedValues();
        QVERIFY(m.model.insertNewRecord(carried, c.entry));
        QVERIFY(m.model.editing());
        QStringList got;
        for (const char* f : fields)
            got << m.t().text(f);
        QStringList want = c.values;
        want.replaceInStrings(QRegularExpression("^today$"), QDate::currentDate().toString("yyyyMMdd"));
        QCOMPARE(got, want);
        QCOMPARE(m.t().text("LNAME"), QString(c.entry.last));
        m.model.CancelButtonClick();
    }
}

QTEST_MAIN(AddressMainModelTest)
#include "address_main_model_test.moc"
