#pragma once

#include "data/dataset.h"
#include "data/filter_criteria.h"
#include "data/status.h"

#include <QObject>
#include <functional>

namespace qorvel {

// The open address list as every window and batch command borrows it: the table
// object (TableQVW), the sort order, the filter criteria and the expression built
// from them, the tag id, the extra calculated fields, and whether the main window
// keeps its buttons up to date. Widget-free; it asks nothing and shows nothing, its
// failures come back as values and its changes as signals.
class AddressList : public QObject {
    Q_OBJECT
public:
    explicit AddressList(QObject* parent = nullptr);
    ~AddressList() override;

    Dataset& dataset() { return table_; }
    const Dataset& dataset() const { return table_; }
    bool isOpen() const { return table_.isOpen(); }
    // The path of the open table; empty when none is open.
    const QString& fileName() const { return fileName_; }

    // --- Opening --------------------------------------------------------------------
    // Opens an address table as the program does everywhere: exclusively, its index
    // checked for all 26 tags (an incomplete one goes to repairIndex, which may
    // rebuild it; declined or failed, the table is closed), then the "Last Name" order,
    // the filter and the first record. An error ("Unable to open ...") when the file
    // could not be opened; ok when it was, even if it was closed again for its index
    // (isOpen() tells).
    Status OpenQVWDBF(const QString& path);
    // Asked about a table whose index lacks tags or turns out damaged (on opening, or
    // later in the session once the command that met it has ended and no edit is
    // pending); true when it rebuilt it. Without one, or declined, a table being
    // opened is not used, and an open one shows its records in record-number order.
    std::function<bool(const QString& path)> repairIndex;
    void close();
    // True when all 26 tags of an address table are in its index (CheckValidIndex).
    bool CheckValidIndex();
    bool indexValid() const { return indexValid_; }

    // --- Tag id and calculated fields --------------------------------------------------
    // Reads the tag id from the settings file (a new one when missing).
    void loadTagId();
    const QString& tagId() const { return tagId_; }
    // A new tag id, stored: every record becomes untagged without being written.
    void ClearTags();
    // FullName, FullNameWithPrefix and CityStateZip visible and computed, or not.
    void SetExtraFields(bool visible);
    bool extraFields() const { return extraFields_; }

    // --- Sort order --------------------------------------------------------------------
    // A sort name of the Sort menu ("Last Name"); an unknown name changes nothing.
    void SetOrderTo(const QString& sortName);
    // Selects a tag by name and remembers it as the current order.
    void SetCurrentOrder(const QString& tag);
    const QString& sortName() const { return sortName_; }
    const QString& currentTag() const { return currentTag_; }
    QString sortStatus() const;  // "Sorted by Last Name"
    // Quick search: makes the sort order current and goes to the first record whose
    // key starts with the text; true when found (else the current record stays).
    bool search(const QString& sortName, const QString& text);

    // --- Filter ----------------------------------------------------------------------
    FilterCriteria& criteria() { return criteria_; }
    const FilterCriteria& criteria() const { return criteria_; }
    QString BuildQueryString() const;
    const QString& filterExpression() const { return filterExpression_; }
    bool filterSet() const { return !filterExpression_.isEmpty(); }
    // The engine condition of the filter in force: the expression and "!ISDEL".
    QString filterCondition() const;
    // Builds the expression from the criteria and sets its condition. The value is the
    // number of visible records (0 when no filter is set, or when the filter matched
    // nothing and was dropped). Refused criteria come back as an error: too complex
    // (the filter is then cleared) or unreadable by the engine (the filter in force
    // before stays).
    Result<int> ApplyFilter();
    void ClearQueryVars();
    // "Clear Filter": no criteria, condition "!ISDEL", the first record.
    void clearFilter();
    QString filterStatus() const;  // the status line's right part
    // Filter files. Restoring applies the filter; its value says whether the file
    // had all 18 lines (the missing ones are left empty).
    Status SaveFilterTo(const QString& path) const;
    Result<bool> RestoreFilterFrom(const QString& path);

    // --- Button updating -----------------------------------------------------------------
    // Off while a launched window has the table; the main window's buttons follow
    // the table again when it comes back on.
    bool buttonUpdating() const { return buttonUpdating_; }
    void setButtonUpdating(bool on);

signals:
    void tableChanged();  // opened, closed or reopened
    void sortChanged();
    void filterChanged();
    void buttonUpdatingChanged(bool on);

private:
    // No table: no file name, index or sort order.
    void forget();
    // What follows every opening: the "Last Name" order, the filter, the first record.
    void afterOpen();
    // repairIndex asked, and the index whole afterwards.
    bool offerIndexRepair(const QString& path);
    void noteIndexFailure();
    void answerIndexFailure();
    // The filter again after the records changed under it; the criteria were taken
    // before, so only "matched nothing" can come of it, and that is silent.
    void reapplyFilter();

    Dataset table_;
    QString fileName_;
    bool indexValid_ = false;
    QString tagId_;
    bool extraFields_ = false;
    QString sortName_, currentTag_;
    FilterCriteria criteria_;
    QString filterExpression_;
    bool buttonUpdating_ = true;
    bool opening_ = false;      // OpenQVWDBF is running: it answers index failures itself
    bool indexFailed_ = false;  // an index failure waits for its answer
};

}  // namespace qorvel
