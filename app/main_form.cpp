#include "main_form.h"

#include "app/field_editor.h"
#include "ui/help_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// "What's this?" texts, by the name of the control.
const std::pair<const char*, const char*> kWhatsThis[] = {
    {"Labels", "Prints or designs mailing labels for the records (Ctrl+L)."},
    {"Letters", "Prints or designs form letters merged with the records (Ctrl+T)."},
    {"Envelopes", "Prints or designs envelopes (Ctrl+E)."},
    {"Reports", "Prints or designs reports of the records (Ctrl+R)."},
    {"Browse", "Shows the records of the current filter as a table, one row per record (Ctrl+B)."},
    {"Search", "Finds a record by the beginning of its value in a sort order, for example JON in Last Name "
               "finds the first Jones (Ctrl+S)."},
    {"Filter", "Shows only the records that match what you type into the filter boxes (Ctrl+F)."},
    {"LNAME", "The last name. The Last Name order sorts by it, then by the first name."},
    {"FNAME", "The first name."},
    {"MIDDLE", "The middle initial, kept in capitals."},
    {"PREFIX", "A prefix such as Mr., Ms. or Dr., printed before the name."},
    {"TITLE", "The person's title or position, such as Sales Manager."},
    {"ORG", "The organization or company."},
    {"STREET", "The first line of the street address."},
    {"STREET2", "A second address line, such as a suite or apartment."},
    {"CITY", "The city. With \"Automatically insert city and state\" in the preferences, a new record gets the "
             "city and state of a record with the same ZIP code."},
    {"STATE", "The state or province, usually its two-letter abbreviation."},
    {"ZIP", "The ZIP or postal code."},
    {"COUNTRY", "The country. The preferences can fill in a default country for new records."},
    {"PHONE", "The first phone number. Dial Phone 1 dials it."},
    {"PHONE2", "A second phone number. Dial Phone 2 dials it."},
    {"FAX", "The fax number."},
    {"EMAIL", "The e-mail address."},
    {"CODES", "Codes of your own that sort records into groups. A filter of $C in the Codes box finds every "
              "record whose codes contain C."},
    {"USER1", "A comment line of your own."},
    {"USER2", "A second comment line of your own."},
    {"Date", "Opens a calendar to set the record's date, or to empty it with No Date."},
    {"DisplayDate", "The record's date. Press Date to change it."},
    {"DialPhone1", "Dials Phone 1 through the modem."},
    {"DialPhone2", "Dials Phone 2 through the modem."},
    {"Tagged", "Ticked when the record is tagged; click it to tag or untag the record. A filter with Tagged "
               "ticked shows only tagged records."},
    {"Notebook", "Address Information shows the address fields, Memo the free notes of the record."},
    {"MEMO", "Free notes about this record, as long as you like. Typing here starts an edit."},
    {"SearchMemo", "Finds the first record whose memo contains a text you type."},
    {"FindNext", "Finds the next record whose memo contains the same text."},
    {"First", "Goes to the first record (Ctrl+Up or Ctrl+PgUp)."},
    {"Prior", "Goes to the previous record (Ctrl+Left or PgUp)."},
    {"Next", "Goes to the next record (Ctrl+Right or PgDn)."},
    {"Last", "Goes to the last record (Ctrl+Down or Ctrl+PgDn)."},
    {"Save", "Stores the changes to the record (Ctrl+Enter; Alt+Enter stores and offers to add another)."},
    {"Cancel", "Drops the changes to the record (Esc)."},
    {"Add", "Starts a new record; the preferences decide which values it gets at once."},
    {"Edit", "Lets you change the record shown. A double-click on a field does the same."},
    {"Delete", "Deletes the record shown, after asking."},
    {"Exit", "Closes Qorvel. A change not yet saved is dropped."},
    {"ClearFilter", "Removes the filter so that every record shows again."},
    {"SortStatus", "The order the records follow; the Sort menu changes it."},
    {"FilterStatus", "How many records the filter lets through, or how many records the file has."},
    {"NoData", "No address file is open. Use the File menu to open one or to create a new one."},
};

}  // namespace

QString mainWhatsThis(const QString& name) {
    for (const auto& [control, text] : kWhatsThis) {
        if (name == QLatin1String(control))
            return QString::fromUtf8(text);
    }
    return {};
}

void MainForm::build(QMainWindow& window, qorvel::Dataset& table) {
    auto button = [this, &window](QLayout* layout, const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, &window);
        b->setObjectName(name);
        b->setWhatsThis(mainWhatsThis(name));
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
        layout->addWidget(b);
        buttons.insert(name, b);
        return b;
    };
    auto* central = new QWidget(&window);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(4, 2, 4, 2);
    outer->setSpacing(2);

    // The button bar.
    auto* bar = new QHBoxLayout;
    bar->setSpacing(2);
    const std::pair<const char*, const char*> barButtons[] = {
        {"Labels", "Click here or press CTRL+L to print/design labels"},
        {"Letters", "Click here or press CTRL+T to print/design letters"},
        {"Envelopes", "Click here or press CTRL+E to print/design envelopes"},
        {"Reports", "Click here or press CTRL+R to print/design reports"},
        {"Browse", "Click here or press CTRL+B for a table view of the database"},
        {"Search", "Click here or press CTRL+S to search for a specific value"},
        {"Filter", "Click here or press CTRL+F to set or change a filter"},
    };
    for (const auto& [name, hint] : barButtons) {
        QPushButton* b = button(bar, QString::fromLatin1(name), QString::fromLatin1(name));
        b->setToolTip(QString::fromLatin1(hint));
        b->setStatusTip(QString::fromLatin1(hint));
    }
    bar->addStretch();
    bar->addWidget(qorvel::makeMouseHelpButton(&window));
    outer->addLayout(bar);

    // The record area: names, then the notebook; the no-data panel covers it.
    recordArea = new QStackedWidget(central);
    record = new QWidget(recordArea);
    auto* recordLayout = new QVBoxLayout(record);
    recordLayout->setContentsMargins(0, 0, 0, 0);
    recordLayout->setSpacing(2);
    auto editorFor = [&](const char* field, QWidget* parent) {
        auto* e = new FieldEditor(table, QLatin1String(field), parent);
        e->setWhatsThis(mainWhatsThis(e->objectName()));
        editors.insert(QLatin1String(field), e);
        return e;
    };
    // A field's label and editor in a grid, the label in column `column`.
    auto labelled = [&](QGridLayout* grid, const std::pair<const char*, const char*>& field, int row, int column) {
        QWidget* parent = grid->parentWidget() ? grid->parentWidget() : record;
        auto* label = new QLabel(QString::fromLatin1(field.first), parent);
        FieldEditor* e = editorFor(field.second, parent);
        label->setBuddy(e);
        grid->addWidget(label, row, column);
        return e;
    };
    auto* names = new QGridLayout;
    names->setHorizontalSpacing(4);
    names->setVerticalSpacing(2);
    const std::pair<const char*, const char*> nameFields[] = {{"Last", "LNAME"},     {"First", "FNAME"},
                                                              {"MI", "MIDDLE"},      {"Prefix", "PREFIX"},
                                                              {"Title", "TITLE"},    {"Org", "ORG"}};
    for (int i = 0; i < 6; ++i)
        names->addWidget(labelled(names, nameFields[i], i / 3, (i % 3) * 2), i / 3, (i % 3) * 2 + 1);
    editors.value(QStringLiteral("MIDDLE"))->setUpperCase(true);
    editors.value(QStringLiteral("MIDDLE"))->setMaximumWidth(30);
    names->setColumnStretch(1, 3);
    names->setColumnStretch(3, 3);
    names->setColumnStretch(5, 2);
    recordLayout->addLayout(names);

    notebook = new QTabWidget(record);
    notebook->setObjectName(QStringLiteral("Notebook"));
    notebook->setWhatsThis(mainWhatsThis(notebook->objectName()));
    auto* page1 = new QWidget(notebook);
    auto* grid = new QGridLayout(page1);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    const std::pair<const char*, const char*> left[] = {{"Address 1", "STREET"},      {"Address 2", "STREET2"},
                                                        {"City", "CITY"},             {"State or Prov", "STATE"},
                                                        {"Zip or Postal ", "ZIP"},    {"Country", "COUNTRY"}};
    for (int i = 0; i < 6; ++i)
        grid->addWidget(labelled(grid, left[i], i, 0), i, 1);
    auto* dateRow = new QHBoxLayout;
    QPushButton* dateButton = button(dateRow, QStringLiteral("Date"), QStringLiteral("Date"));
    dateButton->setToolTip(QStringLiteral("Pick the record's date from a calendar"));
    displayDate = new QLineEdit(page1);
    displayDate->setReadOnly(true);
    displayDate->setObjectName(QStringLiteral("DisplayDate"));
    displayDate->setWhatsThis(mainWhatsThis(displayDate->objectName()));
    dateRow->addWidget(displayDate);
    grid->addLayout(dateRow, 6, 0, 1, 2);
    const std::pair<const char*, const char*> right[] = {{"Phone 1", "PHONE"}, {"Phone 2", "PHONE2"}, {"Fax", "FAX"},
                                                         {"E-mail", "EMAIL"},  {"Codes", "CODES"},    {"Comment 1", "USER1"},
                                                         {"Comment 2", "USER2"}};
    for (int i = 0; i < 7; ++i) {
        FieldEditor* e = labelled(grid, right[i], i, 2);
        if (i < 2) {
            auto* row = new QHBoxLayout;
            row->addWidget(e);
            button(row, i == 0 ? QStringLiteral("DialPhone1") : QStringLiteral("DialPhone2"),
                   i == 0 ? QStringLiteral("Dial Phone &1") : QStringLiteral("Dial Phone &2"));
            grid->addLayout(row, i, 3);
        } else {
            grid->addWidget(e, i, 3);
        }
    }
    tagged = new QCheckBox(QStringLiteral("Tagged"), page1);
    tagged->setObjectName(QStringLiteral("Tagged"));
    tagged->setWhatsThis(mainWhatsThis(tagged->objectName()));
    tagged->setToolTip(QStringLiteral("Click to tag or untag this record"));
    grid->addWidget(tagged, 7, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    notebook->addTab(page1, QStringLiteral("Address &Information"));

    auto* page2 = new QWidget(notebook);
    auto* memoLayout = new QVBoxLayout(page2);
    memo = new QPlainTextEdit(page2);
    memo->setObjectName(QStringLiteral("MEMO"));
    memo->setWhatsThis(mainWhatsThis(memo->objectName()));
    memoLayout->addWidget(memo);
    auto* memoButtons = new QHBoxLayout;
    memoButtons->addStretch();
    button(memoButtons, QStringLiteral("SearchMemo"), QStringLiteral("Search &Memo"));
    button(memoButtons, QStringLiteral("FindNext"), QStringLiteral("Find &Next"));
    memoLayout->addLayout(memoButtons);
    notebook->addTab(page2, QStringLiteral("&Memo"));
    recordLayout->addWidget(notebook);

    auto* noDataLabel = new QLabel(QStringLiteral("Please Open or Create a Qorvel Address file"), recordArea);
    noDataLabel->setAlignment(Qt::AlignCenter);
    noDataLabel->setWordWrap(true);
    noDataLabel->setStyleSheet(QStringLiteral("color: green; font-size: 20pt; font-weight: bold; font-style: italic;"));
    noDataLabel->setWhatsThis(mainWhatsThis(QStringLiteral("NoData")));
    noData = noDataLabel;
    recordArea->addWidget(record);
    recordArea->addWidget(noData);
    outer->addWidget(recordArea, 1);

    // The button row.
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    const std::pair<const char*, const char*> moves[] = {{"First", "|<"}, {"Prior", "<"}, {"Next", ">"}, {"Last", ">|"}};
    const char* const moveTips[] = {"First record (Ctrl+Up)", "Previous record (PgUp)", "Next record (PgDn)",
                                    "Last record (Ctrl+Down)"};
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = button(row, QString::fromLatin1(moves[i].first), QString::fromLatin1(moves[i].second));
        b->setToolTip(QString::fromLatin1(moveTips[i]));
        b->setMaximumWidth(32);
    }
    row->addSpacing(6);
    const std::pair<const char*, const char*> editing[] = {{"Save", "&Save"}, {"Cancel", "&Cancel"}, {"Add", "&Add"},
                                                           {"Edit", "&Edit"}, {"Delete", "&Delete"}, {"Exit", "E&xit"}};
    for (const auto& [name, caption] : editing)
        button(row, QString::fromLatin1(name), QString::fromLatin1(caption));
    row->addStretch();
    button(row, QStringLiteral("ClearFilter"), QStringLiteral("Clear Filter"));
    outer->addLayout(row);
    window.setCentralWidget(central);

    sortStatus = new QLabel(&window);
    sortStatus->setWhatsThis(mainWhatsThis(QStringLiteral("SortStatus")));
    filterStatus = new QLabel(&window);
    filterStatus->setWhatsThis(mainWhatsThis(QStringLiteral("FilterStatus")));
    filterStatus->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    filterStatus->setMinimumWidth(220);
    window.statusBar()->addWidget(sortStatus, 1);
    window.statusBar()->addPermanentWidget(filterStatus);
    window.statusBar()->setSizeGripEnabled(false);
}
