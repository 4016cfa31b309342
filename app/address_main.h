#pragma once

#include "app/address_main_model.h"
#include "app/main_form.h"
#include "data/wing_registry.h"

#include <QHash>
#include <QMainWindow>

class QAction;
class QMenu;

// The main window: one address record at a time, and the start of every function.
// It binds its controls to the model once and forwards what the user does; its
// menus come from the command table (main_commands.h), the wings' windows from the
// registry their entries are in.
class TAddressMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TAddressMain(QWidget* parent = nullptr);
    ~TAddressMain() override;

    AddressMainModel& model() { return model_; }
    qorvel::AddressList& list() { return model_.list(); }
    const qorvel::AddingPreferences& preferences() const { return model_.preferences(); }
    // The wings' entries; registering one enables its commands.
    qorvel::WingRegistry& wings() { return wings_; }
    // Menus and buttons follow the registry again (after registering an entry).
    void updateCommands();

    // Commands (menus, buttons and keys end here).
    void mnuPreferencesClick();
    void NewFileMenuClick();
    void OpenFileMenuClick();
    void RebuildIndexesClick();
    void RebuildSystemIndexesClick();
    void AddButtonClick();
    void EditButtonClick();
    void SaveButtonClick();
    void CancelButtonClick();
    void DeleteButtonClick();
    void mnuCloneClick();
    void SearchButtonClick();
    void FilterButtonClick();
    void ClearfilterButtonClick();
    void mnuSaveFilterClick();
    void mnuRestoreFilterClick();
    void mnuTagAllFilterMatchesClick();
    void ClearTags1Click();
    void BrowseButtonClick();
    void ToClipboard1Click();
    void SearchMemoButtonClick();
    void SearchMemoNextButtonClick();
    void DateLabelClick();
    void GettingStartedClick();
    void AboutClick();
    // A wing's command, run through the launching protocol.
    void launchWing(qorvel::LaunchCommand command);
    void SetButtons();
    void UpdateFilterStatus();
    void SetMenuOrder(QAction* item);

    // For tests: controls by the names the program gives them.
    FieldEditor* editor(const QString& field) const { return form_.editors.value(field); }
    QPushButton* button(const QString& name) const { return form_.buttons.value(name); }
    QAction* menuAction(const QString& caption) const { return actions_.value(caption); }
    QPlainTextEdit* memoEditor() const { return form_.memo; }
    QLabel* sortStatusLabel() const { return form_.sortStatus; }
    QLabel* filterStatusLabel() const { return form_.filterStatus; }
    QWidget* noDataPanel() const { return form_.noData; }
    QCheckBox* taggedBox() const { return form_.tagged; }
    QTabWidget* notebook() const { return form_.notebook; }

signals:
    void firstActivationDone();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void bindControls();
    void bindState();
    void FormActivate();
    void FormKeyDown(QKeyEvent* event, bool& handled);
    // The buttons follow a change of the list or its table while updating is on.
    void stateChanged();
    void recordChanged();
    void loadMemo();
    void SetSkipFields(bool on);
    void UpdateMenuMRUList();
    // Runs a command through the launching protocol: refused, it says why (or beeps
    // over an edit); else run gets the borrowed table, which goes back afterwards.
    void launch(qorvel::LaunchCommand command, const std::function<void(qorvel::BorrowedTable&)>& run);

    AddressMainModel model_;
    qorvel::WingRegistry wings_;
    MainForm form_;
    bool firstActivation_ = true;
    bool memoLoading_ = false;
    bool memoUnreadable_ = false;  // the current record's memo cannot be read: it stays untouched
    QString memoSearchText_;
    bool memoFound_ = false;

    struct CommandAction {
        QAction* action;
        int row;  // in the command table
    };
    QList<CommandAction> commandActions_;
    QHash<QString, QAction*> actions_;  // by caption, for tests and the menus' own rules
    QList<QAction*> sortActions_;
    QMenu* fileMenu_ = nullptr;
    QAction* mruSeparator_ = nullptr;
};
