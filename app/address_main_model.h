#pragma once

#include "data/adding_preferences.h"
#include "data/address_list.h"
#include "data/new_field_widths.h"
#include "data/recent_files.h"

#include <QObject>
#include <functional>

// Which controls of the main window are enabled and visible (SetButtons).
struct ButtonState {
    bool open = false, editing = false, current = false, browse = false, filter = false;

    bool always() const { return true; }

    bool recordButtons() const { return browse; }  // Search, Edit, Delete, Browse, moves, printing
    bool add() const { return open && !editing; }
    bool filterButton() const { return filter || browse; }
    bool clearFilterVisible() const { return filter; }
    bool clearFilterEnabled() const { return filter && !editing; }
    bool filterMenus() const { return filter; }    // Save Filter, Clear Filter, Tag All Filter Matches
    bool browseMenus() const { return browse; }    // Export, Clone, Sort, Print, Utilities
    bool openMenus() const { return open; }        // Rebuild, imports, Edit menu
    bool recordMenu() const { return open && !editing; }
    bool fileMenu() const { return !editing; }
    bool saveCancel() const { return editing; }
    bool addEditDeleteExit() const { return !editing; }
    bool dialAndMemoSearch() const { return browse; }
};

// Field values carried into a new record from the one current when Add was pressed.
struct CarriedValues {
    QString org, city, state, zip, country, street, street2;
};

// What the "New Record" dialog collected, and the city and state its ZIP found.
struct NewRecordEntry {
    QString zip, last, first;
    QString city, state;
};

// What the main window knows and does, without its widgets: the address list it
// lends to every other window, the table object used while creating one (TAbleCreate),
// the current file, preferences, recent files, and record editing.
class AddressMainModel : public QObject {
    Q_OBJECT
public:
    explicit AddressMainModel(QObject* parent = nullptr);
    ~AddressMainModel() override;

    qorvel::AddressList& list() { return list_; }
    const qorvel::AddressList& list() const { return list_; }
    qorvel::Dataset& TableQVW() { return list_.dataset(); }
    qorvel::Dataset& TAbleCreate() { return tableCreate_; }

    // --- Settings -------------------------------------------------------------------
    void LoadPreferences();
    const qorvel::AddingPreferences& preferences() const { return preferences_; }
    bool gettingStartedDismissed() const { return gettingStartedDismissed_; }
    qorvel::RecentFiles& recentFiles() { return recentFiles_; }

    // --- Opening tables ---------------------------------------------------------------
    // Opens the table through the address list, says why when it cannot, and keeps
    // the recent files and the caption.
    bool OpenQVWDBF(const QString& path);
    QString GetDatabasePath() const;  // the open table's folder with a trailing '/'
    const QString& currentFile() const { return currentFile_; }
    bool isOpen() const { return list_.isOpen(); }
    bool noDataPanelShown() const { return !list_.isOpen(); }
    QString caption() const { return caption_; }
    // Shows the rebuild window for the open table; until a window sets this, the
    // rebuild runs without one.
    std::function<void()> runRebuildWindow;
    // At first activation: the most recent file, else DATA/add0001.DBF (created when
    // missing with the widths of the settings file).
    void openFirstTable();
    // Opening a recent file: when it fails and another table was open, that one is
    // opened again.
    void openRecentFile(const QString& path);

    // --- New address tables --------------------------------------------------------------
    static QString proposeNewDatabaseName();
    static bool validDatabaseName(const QString& name);
    bool createNewDatabase(const QString& name, const qorvel::NewFieldWidths& widths);

    // --- Filter -------------------------------------------------------------------------
    // The list's filter applied; refused criteria are told to the user. Returns the
    // number of records the filter in force shows (0 when none is set).
    int ApplyFilter();

    // --- Buttons --------------------------------------------------------------------
    ButtonState SetButtons() const;

    // --- Record editing ---------------------------------------------------------------
    bool editing() const { return TableQVW().isEditing(); }
    // Add, step by step: remember the carried values, then (after the New Record dialog)
    // look up city and state, check for a duplicate and insert the record.
    CarriedValues carriedValues() const;
    bool FillCityState(const QString& zip, QString& city, QString& state);
    // true: go on adding. false: the user declined (the duplicate is now current).
    bool CheckDupName(const QString& first, const QString& last);
    bool insertNewRecord(const CarriedValues& carried, const NewRecordEntry& entry);
    // The field whose editor gets the focus after Add (by the skip preferences).
    QString addFocusField() const;
    // Save: the memo text (with its rule for lengths that are multiples of 4) and post.
    bool SaveButtonClick(const QString& memoText);
    void CancelButtonClick();
    bool DeleteButtonClick();  // asks; true when deleted
    bool mnuCloneClick();      // asks; true when cloned
    void ToggleTag();
    // Moves; each beeps at the edge.
    void RecordFirstClick();
    void RecordPrevClick();
    void RecordNextClick();
    void RecordLastClick();
    // Memo search from the first record or the one after the current; checks cancel()
    // after each record. The record stays current on a match; else the one current
    // before is restored and the program beeps.
    bool FindTextInMemo(const QString& text, bool fromStart, const std::function<bool()>& cancelled);
    // Tagging every record of the filter; progress(count) after each, stops when asked.
    int TagAllFilterMatches(const std::function<bool(int)>& carryOn);

    // --- Browse column order ---------------------------------------------------------
    void loadColumnOrder();
    void saveColumnOrder();

signals:
    void captionChanged(const QString& caption);
    void recentFilesChanged();
    void beep();

private:
    const qorvel::Dataset& TableQVW() const { return list_.dataset(); }
    void setCaption(const QString& caption);
    // After a change that takes the current record out of the condition (untagging
    // under a Tagged filter), moves to a record that is still shown.
    void leaveHiddenRecord();

    qorvel::AddressList list_;
    qorvel::Dataset tableCreate_;
    qorvel::AddingPreferences preferences_;
    bool gettingStartedDismissed_ = false;
    qorvel::RecentFiles recentFiles_;
    QString currentFile_;
    QString caption_ = QStringLiteral("Qorvel");
};
