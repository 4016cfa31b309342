#include "address_main.h"

#include "app/address_query_form.h"
#include "ui/bell.h"
#include "app/browse_window.h"
#include "app/clipboard_window.h"
#include "app/date_selector.h"
#include "app/field_editor.h"
#include "app/getting_started_window.h"
#include "app/main_commands.h"
#include "app/memo_search_window.h"
#include "app/new_database_dialogs.h"
#include "app/new_record_dialog.h"
#include "app/preferences_dialog.h"
#include "app/rebuild_windows.h"
#include "app/search_box.h"
#include "app/wings.h"
#include "data/dialog_service.h"
#include "data/printer_presence.h"
#include "data/program_directory.h"
#include "data/record_text.h"
#include "data/sort_orders.h"
#include "data/stored_date.h"
#include "ui/tag_all_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

using namespace qorvel;

namespace {

// Editors that the skip preferences take out of the tab order while adding.
const std::pair<SkipField, const char*> kSkipEditors[] = {
    {SkipField::LastName, "LNAME"}, {SkipField::FirstName, "FNAME"}, {SkipField::Middle, "MIDDLE"},
    {SkipField::Prefix, "PREFIX"},  {SkipField::Title, "TITLE"},     {SkipField::Org, "ORG"},
    {SkipField::Street2, "STREET2"}, {SkipField::State, "STATE"},    {SkipField::Zip, "ZIP"},
    {SkipField::Country, "COUNTRY"}, {SkipField::Phone1, "PHONE"},   {SkipField::Phone2, "PHONE2"},
    {SkipField::Fax, "FAX"},        {SkipField::Email, "EMAIL"},     {SkipField::Codes, "CODES"},
    {SkipField::Comments1, "USER1"}, {SkipField::Comments2, "USER2"},
};

}  // namespace

TAddressMain::TAddressMain(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Qorvel"));
    setFixedSize(610, 450);
    registerWings(wings_);
    form_.build(*this, model_.TableQVW());
    buildMenus();
    bindControls();
    bindState();
    model_.runRebuildWindow = [this] {
        TQVReindex window(model_.TableQVW(), this);
        window.exec();
    };
    qApp->installEventFilter(this);
    updateCommands();
}

TAddressMain::~TAddressMain() { qApp->removeEventFilter(this); }

void TAddressMain::buildMenus() {
    QHash<QString, QMenu*> menus;
    auto menuNamed = [&](const char* title) {
        const QString t = QString::fromLatin1(title);
        if (!menus.contains(t)) {
            QMenu* m = menuBar()->addMenu(t);
            m->setToolTipsVisible(true);
            actions_.insert(t, m->menuAction());
            menus.insert(t, m);
            if (t == QLatin1String("&File")) {
                fileMenu_ = m;
                // The edit menu is not shown but its commands are there; it follows the file menu.
                QMenu* edit = new QMenu(QStringLiteral("Ed&it"), this);
                actions_.insert(QStringLiteral("Ed&it"), edit->menuAction());
                menus.insert(QStringLiteral("Ed&it"), edit);
            }
            if (t == QLatin1String("&Print")) {
                // The sort orders stand between the record and print menus.
                QMenu* sort = menuBar()->insertMenu(m->menuAction(), new QMenu(QStringLiteral("&Sort"), this))->menu();
                actions_.insert(QStringLiteral("&Sort"), sort->menuAction());
                auto* group = new QActionGroup(this);
                for (const SortOrder& s : kSortOrders) {
                    QAction* a = sort->addAction(QString::fromLatin1(s.menuCaption));
                    a->setCheckable(true);
                    group->addAction(a);
                    sortActions_ << a;
                    connect(a, &QAction::triggered, this, [this, a] { SetMenuOrder(a); });
                }
            }
        }
        return menus.value(t);
    };
    const std::vector<MainCommand>& commands = mainCommands();
    for (int row = 0; row < int(commands.size()); ++row) {
        const MainCommand& c = commands[size_t(row)];
        if (!c.menu)
            continue;
        QMenu* menu = menuNamed(c.menu);
        if (!c.caption) {
            menu->addSeparator();
            continue;
        }
        QAction* a = menu->addAction(QString::fromLatin1(c.caption));
        if (!c.shortcut.isEmpty())
            a->setShortcut(c.shortcut);
        connect(a, &QAction::triggered, this, [this, row] {
            const MainCommand& command = mainCommands()[size_t(row)];
            if (command.wing)
                launchWing(*command.wing);
            else
                command.handler(*this);
        });
        actions_.insert(QString::fromLatin1(c.caption), a);
        commandActions_ << CommandAction{a, row};
    }
    mruSeparator_ = fileMenu_->addSeparator();

    // The edit menu is not shown; its commands work on the focused edit box (which
    // also takes their keys itself).
    QMenu* editMenu = menus.value(QStringLiteral("Ed&it"));
    enum class EditCommand { Undo, Cut, Copy, Paste };
    const std::pair<const char*, EditCommand> edits[] = {{"&Undo typing", EditCommand::Undo},
                                                         {"Cu&t", EditCommand::Cut},
                                                         {"&Copy", EditCommand::Copy},
                                                         {"&Paste", EditCommand::Paste}};
    for (const auto& [caption, command] : edits) {
        QAction* a = editMenu->addAction(QString::fromLatin1(caption));
        const EditCommand c = command;
        connect(a, &QAction::triggered, this, [c] {
            QWidget* f = QApplication::focusWidget();
            if (auto* line = qobject_cast<QLineEdit*>(f)) {
                switch (c) {
                case EditCommand::Undo: line->undo(); break;
                case EditCommand::Cut: line->cut(); break;
                case EditCommand::Copy: line->copy(); break;
                case EditCommand::Paste: line->paste(); break;
                }
            } else if (auto* text = qobject_cast<QPlainTextEdit*>(f)) {
                switch (c) {
                case EditCommand::Undo: text->undo(); break;
                case EditCommand::Cut: text->cut(); break;
                case EditCommand::Copy: text->copy(); break;
                case EditCommand::Paste: text->paste(); break;
                }
            }
        });
        actions_.insert(QString::fromLatin1(caption), a);
    }

}

void TAddressMain::bindControls() {
    // Buttons that run a command of the table.
    const std::vector<MainCommand>& commands = mainCommands();
    for (const MainCommand& c : commands) {
        QPushButton* b = c.button ? form_.buttons.value(QLatin1String(c.button)) : nullptr;
        if (!b)
            continue;
        connect(b, &QPushButton::clicked, this, [this, &c] {
            if (c.wing)
                launchWing(*c.wing);
            else
                c.handler(*this);
        });
    }
    // Buttons of the record view's own.
    const std::pair<const char*, void (TAddressMain::*)()> own[] = {
        {"Save", &TAddressMain::SaveButtonClick},
        {"Cancel", &TAddressMain::CancelButtonClick},
        {"Date", &TAddressMain::DateLabelClick},
        {"SearchMemo", &TAddressMain::SearchMemoButtonClick},
        {"FindNext", &TAddressMain::SearchMemoNextButtonClick},
    };
    for (const auto& [name, slot] : own)
        connect(form_.buttons.value(QLatin1String(name)), &QPushButton::clicked, this, slot);
    for (FieldEditor* e : std::as_const(form_.editors))
        connect(e, &FieldEditor::doubleClicked, this, &TAddressMain::EditButtonClick);
    connect(form_.tagged, &QCheckBox::clicked, this, [this] {
        model_.ToggleTag();
        form_.tagged->setChecked(model_.TableQVW().logical(QStringLiteral("Tagged")));
    });
    form_.memo->installEventFilter(this);
    form_.memo->viewport()->installEventFilter(this);
    connect(form_.memo, &QPlainTextEdit::textChanged, this, [this] {
        // Typing into the memo starts an edit; loading it does not.
        if (!memoLoading_ && model_.isOpen() && !model_.editing() && model_.TableQVW().recNo() != 0)
            EditButtonClick();
    });
}

void TAddressMain::bindState() {
    AddressList& list = model_.list();
    Dataset& t = model_.TableQVW();
    connect(&model_, &AddressMainModel::captionChanged, this, &QWidget::setWindowTitle);
    connect(&model_, &AddressMainModel::recentFilesChanged, this, &TAddressMain::UpdateMenuMRUList);
    connect(&model_, &AddressMainModel::beep, this, &ringBell);
    connect(&list, &AddressList::tableChanged, this, [this] {
        for (FieldEditor* e : std::as_const(form_.editors))
            e->reload();
        memoSearchText_.clear();
        memoFound_ = false;
        recordChanged();
        SetButtons();
    });
    connect(&list, &AddressList::sortChanged, this, [this] {
        form_.sortStatus->setText(model_.list().sortStatus());
        for (QAction* a : std::as_const(sortActions_))
            a->setChecked(a->text().mid(1).compare(model_.list().sortName(), Qt::CaseInsensitive) == 0);
    });
    connect(&list, &AddressList::filterChanged, this, &TAddressMain::UpdateFilterStatus);
    connect(&list, &AddressList::filterChanged, this, &TAddressMain::stateChanged);
    connect(&list, &AddressList::buttonUpdatingChanged, this, &TAddressMain::stateChanged);
    connect(&t, &Dataset::stateChanged, this, &TAddressMain::stateChanged);
    connect(&t, &Dataset::recordChanged, this, &TAddressMain::recordChanged);
    connect(&t, &Dataset::dataChanged, this, [this] {
        form_.tagged->setChecked(model_.TableQVW().logical(QStringLiteral("Tagged")));
        form_.displayDate->setText(model_.TableQVW().text(QStringLiteral("DisplayDate")));
    });
    connect(&t, &Dataset::afterPost, this, [this] { SetSkipFields(false); });
    connect(&t, &Dataset::afterCancel, this, [this] {
        SetSkipFields(false);
        loadMemo();
    });
}

void TAddressMain::stateChanged() {
    if (model_.list().buttonUpdating())
        SetButtons();
}

void TAddressMain::updateCommands() {
    const std::vector<MainCommand>& commands = mainCommands();
    for (const MainCommand& c : commands) {
        if (!c.wing)
            continue;
        const bool available = wings_.entry(*c.wing) != nullptr;
        const QString tip = available ? QString() : kNotAvailable;
        if (QAction* a = c.caption && c.menu ? actions_.value(QString::fromLatin1(c.caption)) : nullptr)
            a->setToolTip(tip);  // empty: the item's own text
        if (QPushButton* b = c.button ? form_.buttons.value(QLatin1String(c.button)) : nullptr) {
            // The bar buttons keep their hint and add why they are off.
            const QString hint = b->statusTip();
            b->setToolTip(hint.isEmpty() ? tip : available ? hint : hint + QStringLiteral("\n") + tip);
            const QString what = mainWhatsThis(b->objectName());
            b->setWhatsThis(available ? what : what + QLatin1Char(' ') + tip + QLatin1Char('.'));
        }
    }
    SetButtons();
}

// --- Activation and closing ---------------------------------------------------------------

void TAddressMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // An offscreen or unmanaged window may never be activated; the first show is enough.
    if (firstActivation_)
        QTimer::singleShot(0, this, &TAddressMain::FormActivate);
}

void TAddressMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && firstActivation_)
        FormActivate();
}

void TAddressMain::FormActivate() {
    if (!firstActivation_)
        return;
    firstActivation_ = false;
    model_.list().setButtonUpdating(true);
    model_.LoadPreferences();
    model_.openFirstTable();
    if (model_.isOpen())
        model_.ApplyFilter();
    UpdateMenuMRUList();
    SetButtons();
    // Said once at start; nothing else depends on it here.
    if (Status printers = PrinterPresenceCheck(); !printers)
        dialogs().information(printers.message());
    emit firstActivationDone();
    if (!model_.gettingStartedDismissed()) {
        QTimer::singleShot(0, this, [this] {
            TGettingStarted w(this);
            w.exec();
        });
    }
}

void TAddressMain::closeEvent(QCloseEvent* event) {
    // A pending edit is dropped without asking; closing is never refused.
    model_.TableQVW().cancel();
    model_.list().close();
    event->accept();
}

// --- State -----------------------------------------------------------------------------

void TAddressMain::SetButtons() {
    const ButtonState b = model_.SetButtons();
    auto registered = [this](const char* name) {
        for (const MainCommand& c : mainCommands()) {
            if (c.button && qstrcmp(c.button, name) == 0 && c.wing)
                return wings_.entry(*c.wing) != nullptr;
        }
        return true;
    };
    for (const ButtonRule& r : mainButtonRules()) {
        QPushButton* p = form_.buttons.value(QLatin1String(r.name));
        if (!p)
            continue;
        if (r.enabled)
            p->setEnabled((b.*r.enabled)() && registered(r.name));
        if (r.visible)
            p->setVisible((b.*r.visible)());
    }
    form_.buttons.value(QStringLiteral("FindNext"))->setVisible(memoFound_ && !b.editing);
    const std::vector<MainCommand>& commands = mainCommands();
    for (const CommandAction& ca : std::as_const(commandActions_)) {
        const MainCommand& c = commands[size_t(ca.row)];
        ca.action->setEnabled((b.*c.enabled)() && (!c.wing || wings_.entry(*c.wing)));
    }
    for (const MenuRule& r : mainMenuRules()) {
        if (QAction* a = actions_.value(QLatin1String(r.menu)))
            a->setEnabled((b.*r.enabled)());
    }
    form_.recordArea->setCurrentWidget(b.open ? form_.record : form_.noData);
    form_.memo->setReadOnly(!b.open || !b.current || memoUnreadable_);
    // While editing, the focus belongs to a field editor or the memo.
    if (b.editing) {
        QWidget* f = QApplication::focusWidget();
        if (!qobject_cast<FieldEditor*>(f) && f != form_.memo)
            if (FieldEditor* last = form_.editors.value(QStringLiteral("LNAME")))
                last->setFocus();
    }
    UpdateFilterStatus();
}

void TAddressMain::UpdateFilterStatus() {
    form_.filterStatus->setVisible(model_.isOpen());
    form_.filterStatus->setText(model_.list().filterStatus());
}

void TAddressMain::recordChanged() {
    if (!model_.editing()) {
        loadMemo();
        UpdateFilterStatus();
    }
    form_.tagged->setChecked(model_.TableQVW().logical(QStringLiteral("Tagged")));
    form_.displayDate->setText(model_.TableQVW().text(QStringLiteral("DisplayDate")));
    stateChanged();
}

void TAddressMain::loadMemo() {
    memoLoading_ = true;
    QString problem;
    QString text = model_.isOpen() ? model_.TableQVW().memo(QStringLiteral("MEMO"), &problem) : QString();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    form_.memo->setPlainText(text);
    // An unreadable memo is said so, and cannot be typed over: it is not empty.
    memoUnreadable_ = !problem.isEmpty();
    if (memoUnreadable_)
        form_.memo->setReadOnly(true);
    form_.memo->setPlaceholderText(
        problem.isEmpty() ? QString() : QStringLiteral("The memo of this record cannot be read.\n\n") + problem);
    memoLoading_ = false;
}

void TAddressMain::SetSkipFields(bool on) {
    for (const auto& [skip, field] : kSkipEditors) {
        if (FieldEditor* e = form_.editors.value(QLatin1String(field)))
            e->setFocusPolicy(on && model_.preferences().skips(skip) ? Qt::ClickFocus : Qt::StrongFocus);
    }
    form_.displayDate->setFocusPolicy(on && model_.preferences().skips(SkipField::Date) ? Qt::ClickFocus : Qt::StrongFocus);
}

void TAddressMain::UpdateMenuMRUList() {
    const QList<QAction*> all = fileMenu_->actions();
    const int start = all.indexOf(mruSeparator_);
    for (int i = all.size() - 1; i > start; --i) {
        fileMenu_->removeAction(all[i]);
        all[i]->deleteLater();
    }
    for (const QString& path : model_.recentFiles().items()) {
        QAction* a = fileMenu_->addAction(path);
        connect(a, &QAction::triggered, this, [this, path] { model_.openRecentFile(path); });
    }
}

void TAddressMain::SetMenuOrder(QAction* item) {
    model_.list().SetOrderTo(item->text().mid(1));
    model_.TableQVW().refresh();
    emit model_.TableQVW().recordChanged();
}

// --- Keyboard ----------------------------------------------------------------------------

bool TAddressMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && w->window() == this && QApplication::activeModalWidget() == nullptr) {
            bool handled = false;
            FormKeyDown(static_cast<QKeyEvent*>(event), handled);
            if (handled)
                return true;
            // Esc in the memo cancels at once.
            const auto* key = static_cast<QKeyEvent*>(event);
            if ((watched == form_.memo || watched == form_.memo->viewport()) && key->key() == Qt::Key_Escape && model_.editing()) {
                CancelButtonClick();
                return true;
            }
        }
    }
    if ((watched == form_.memo || watched == form_.memo->viewport()) && event->type() == QEvent::MouseButtonDblClick &&
        !model_.editing())
        EditButtonClick();
    return QMainWindow::eventFilter(watched, event);
}

void TAddressMain::FormKeyDown(QKeyEvent* event, bool& handled) {
    const bool editing = model_.editing();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool alt = event->modifiers() & Qt::AltModifier;
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool ctrlArrow = (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier &&
                           (key == Qt::Key_Up || key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Down);
    handled = true;
    if (enter && alt && editing) {
        SaveButtonClick();
        if (!model_.editing() &&
            dialogs().question(QStringLiteral("Add"), QStringLiteral("Add another record?")))
            AddButtonClick();
    } else if (enter && ctrl && editing) {
        SaveButtonClick();
    } else if (key == Qt::Key_PageDown && editing) {
        if (dialogs().question(QStringLiteral("Save"), QStringLiteral("Save changes?")))
            SaveButtonClick();
    } else if (key == Qt::Key_PageDown && model_.SetButtons().browse) {
        ctrl ? model_.RecordLastClick() : model_.RecordNextClick();
    } else if (key == Qt::Key_PageUp && !editing && model_.SetButtons().browse) {
        ctrl ? model_.RecordFirstClick() : model_.RecordPrevClick();
    } else if (ctrlArrow && model_.SetButtons().browse) {
        // The focused editor would take these as word or line moves; outside an edit
        // they belong to the record menu.
        switch (key) {
        case Qt::Key_Up: model_.RecordFirstClick(); break;
        case Qt::Key_Left: model_.RecordPrevClick(); break;
        case Qt::Key_Right: model_.RecordNextClick(); break;
        default: model_.RecordLastClick(); break;
        }
    } else if (key == Qt::Key_Escape && editing && QApplication::focusWidget() != form_.memo) {
        if (dialogs().question(QStringLiteral("Cancel"), QStringLiteral("Cancel changes?")))
            CancelButtonClick();
    } else {
        handled = false;
    }
}

// --- Records -----------------------------------------------------------------------------

void TAddressMain::AddButtonClick() {
    if (!model_.isOpen() || model_.editing())
        return;
    form_.notebook->setCurrentIndex(0);
    const CarriedValues carried = model_.carriedValues();
    const AddingPreferences& p = model_.preferences();
    NewRecordEntry entry;
    if (p.plugCityState || p.autoDupCheck) {
        Dataset& t = model_.TableQVW();
        TGetFirstLastZip dlg(p.plugCityState, p.autoDupCheck, t.field(QStringLiteral("ZIP"))->size,
                             t.field(QStringLiteral("LNAME"))->size, t.field(QStringLiteral("FNAME"))->size, this);
        if (dlg.exec() != QDialog::Accepted)
            return;
        entry.zip = dlg.zip();
        entry.last = dlg.lastName();
        entry.first = dlg.firstName();
        if (p.plugCityState && !entry.zip.isEmpty())
            model_.FillCityState(entry.zip, entry.city, entry.state);
        if (p.autoDupCheck && !entry.first.isEmpty() && !entry.last.isEmpty() &&
            !model_.CheckDupName(entry.first, entry.last))
            return;
    }
    memoLoading_ = true;
    form_.memo->clear();
    memoLoading_ = false;
    if (!model_.insertNewRecord(carried, entry)) {
        dialogs().information(model_.TableQVW().lastError());
        return;
    }
    if (FieldEditor* e = form_.editors.value(model_.addFocusField()))
        e->setFocus();
    SetSkipFields(true);
}

void TAddressMain::EditButtonClick() {
    if (!model_.SetButtons().browse)
        return;
    model_.TableQVW().edit();
}

void TAddressMain::SaveButtonClick() {
    model_.SaveButtonClick(form_.memo->toPlainText());
    SetSkipFields(false);
}

void TAddressMain::CancelButtonClick() { model_.CancelButtonClick(); }

void TAddressMain::DeleteButtonClick() {
    if (!model_.SetButtons().browse)
        return;
    model_.DeleteButtonClick();
}

void TAddressMain::mnuCloneClick() {
    if (!model_.SetButtons().browse)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    model_.list().setButtonUpdating(false);
    QApplication::restoreOverrideCursor();
    model_.mnuCloneClick();
    model_.list().setButtonUpdating(true);
}

void TAddressMain::DateLabelClick() {
    if (!model_.isOpen() || model_.TableQVW().recNo() == 0)
        return;
    Dataset& t = model_.TableQVW();
    const QDate shown = QDate::fromString(t.text(QStringLiteral("DisplayDate")), ShortDatePattern());
    TDateSelector dlg(shown.isValid() ? shown : QDate::currentDate(), this);
    dlg.exec();
    if (dlg.choice() == TDateSelector::Cancelled)
        return;
    if (!model_.editing())
        t.edit();
    t.setText(QStringLiteral("DATE"), dlg.choice() == TDateSelector::Chosen ? toStoredForm(dlg.date()) : QString());
}

// --- Search, filter and tags ------------------------------------------------------------

void TAddressMain::SearchButtonClick() {
    if (!model_.SetButtons().browse)
        return;
    TSearchBox box(model_.list().sortName(), this);
    if (box.exec() != QDialog::Accepted || box.text().isEmpty())
        return;
    model_.list().search(box.sortName(), box.text());
}

void TAddressMain::FilterButtonClick() {
    if (model_.editing()) {
        ringBell();
        return;
    }
    if (!model_.SetButtons().filterButton())
        return;
    const FilterCriteria before = model_.list().criteria();
    TAddressQueryForm form(model_, this);
    if (form.exec() != QDialog::Accepted)
        model_.list().criteria() = before;
    model_.ApplyFilter();
    model_.TableQVW().first();
}

void TAddressMain::ClearfilterButtonClick() { model_.list().clearFilter(); }

void TAddressMain::mnuSaveFilterClick() {
    static QString lastDirectory;
    FileDialogOptions o;
    o.caption = QStringLiteral("Save Filter");
    o.filter = QStringLiteral("Filter files (*.FLT *.flt)");
    o.defaultExtension = QStringLiteral("FLT");
    o.directory = lastDirectory.isEmpty() ? ProgramDirectory() : lastDirectory;
    o.proposedName = QStringLiteral("*.FLT");
    auto chosen = dialogs().saveFileName(o);
    if (!chosen)
        return;
    QString path = *chosen;
    lastDirectory = QFileInfo(path).absolutePath();
    if (!path.endsWith(QLatin1String(".FLT"), Qt::CaseInsensitive)) {
        if (QFileInfo(path).fileName().contains(QLatin1Char('.'))) {
            dialogs().information(QStringLiteral("Must have a .FLT extension"));
            return;
        }
        path += QStringLiteral(".FLT");
    }
    if (QFileInfo::exists(path) &&
        !dialogs().question(QStringLiteral("Warning!"), path + QStringLiteral(" already exists.\nDo you want to overwrite it?"),
                            false))
        return;
    if (Status saved = model_.list().SaveFilterTo(path); !saved)
        dialogs().information(saved.message());
}

void TAddressMain::mnuRestoreFilterClick() {
    FileDialogOptions o;
    o.caption = QStringLiteral("Restore Filter");
    o.filter = QStringLiteral("Filter Files (*.flt *.FLT)");
    o.defaultExtension = QStringLiteral("FLT");
    o.directory = ProgramDirectory();
    const auto path = dialogs().openFileName(o);
    if (!path)
        return;
    const Result<bool> restored = model_.list().RestoreFilterFrom(*path);
    if (!restored)
        dialogs().information(restored.message());
    else if (!*restored)
        dialogs().information(QStringLiteral("The filter file ") + *path +
                              QStringLiteral(" has fewer than 18 lines; the missing criteria are left empty."));
    model_.TableQVW().first();
}

void TAddressMain::mnuTagAllFilterMatchesClick() {
    if (!model_.list().filterSet())
        return;
    if (!dialogs().question(QStringLiteral("TAG ALL"), QStringLiteral("Tag all records matching filter?")))
        return;
    model_.list().setButtonUpdating(false);
    model_.TableQVW().disableControls();
    TTagAllRecords w(model_.list(), this);
    w.exec();
    model_.TableQVW().enableControls();
    model_.TableQVW().first();
    model_.list().setButtonUpdating(true);
}

void TAddressMain::ClearTags1Click() { model_.list().ClearTags(); }

void TAddressMain::SearchMemoButtonClick() {
    const auto text = dialogs().inputText(QStringLiteral("Memo Search"), QStringLiteral("Search For"), memoSearchText_);
    if (!text || text->isEmpty())
        return;
    memoSearchText_ = *text;
    TQVWSearching w(model_, *text, true, this);
    w.exec();
    memoFound_ = w.found();
    SetButtons();
}

void TAddressMain::SearchMemoNextButtonClick() {
    if (memoSearchText_.isEmpty())
        return;
    TQVWSearching w(model_, memoSearchText_, false, this);
    w.exec();
    memoFound_ = w.found();
    SetButtons();
}

// --- Other windows ---------------------------------------------------------------------------

void TAddressMain::launch(LaunchCommand command, const std::function<void(BorrowedTable&)>& run) {
    BorrowedTable borrowed(model_.list(), command);
    if (borrowed)
        run(borrowed);
    else if (borrowed.refusal() == BorrowedTable::Refusal::EditPending)
        ringBell();
    else if (!borrowed.status().message().isEmpty())
        dialogs().information(borrowed.status().message());
    // A refused import has already let go of the table; the user hears if it cannot be had back.
    if (Status back = borrowed.giveBack(); !back)
        dialogs().information(back.message());
}

void TAddressMain::launchWing(LaunchCommand command) {
    if (const WingRegistry::Entry* entry = wings_.entry(command))
        launch(command, [this, entry](BorrowedTable& borrowed) { (*entry)(borrowed, this); });
}

void TAddressMain::BrowseButtonClick() {
    model_.loadColumnOrder();
    if (model_.editing()) {
        ringBell();
        return;
    }
    if (!model_.SetButtons().browse)
        return;
    TAddressBrowseForm w(model_, this);
    w.exec();
    model_.saveColumnOrder();
}

void TAddressMain::ToClipboard1Click() {
    if (!model_.SetButtons().browse)
        return;
    TCopyToClipBoard w(this);
    if (w.exec() != QDialog::Accepted)
        return;
    const QString text = GetRecordAsString(model_.TableQVW(), w.parts());
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setText(text);
    dialogs().information(QStringLiteral("Record copied to Windows Clipboard"));
}

void TAddressMain::mnuPreferencesClick() {
    TPreferences dlg(this);
    dlg.exec();
    model_.LoadPreferences();
}

void TAddressMain::NewFileMenuClick() {
    TNewDataBaseName dlg(AddressMainModel::proposeNewDatabaseName(), this);
    if (dlg.exec() == QDialog::Accepted)
        model_.createNewDatabase(dlg.name(), dlg.widths());
}

void TAddressMain::OpenFileMenuClick() {
    FileDialogOptions o;
    o.caption = QStringLiteral("Open Address DataBase");
    o.filter = QStringLiteral("DBF Files (*.dbf *.DBF)");
    o.defaultExtension = QStringLiteral("DBF");
    o.directory = homePath(QStringLiteral("DATA"));
    const auto path = dialogs().openFileName(o);
    if (path) {
        if (QFileInfo(*path).suffix().compare(QLatin1String("DBF"), Qt::CaseInsensitive) != 0)
            dialogs().information(QStringLiteral("Must be a DBF file"));
        else
            model_.OpenQVWDBF(*path);
    }
}

void TAddressMain::RebuildIndexesClick() {
    launch(LaunchCommand::RebuildIndexes, [this](BorrowedTable& borrowed) {
        TQVReindex window(borrowed.table(), this);
        window.exec();
    });
}

void TAddressMain::RebuildSystemIndexesClick() {
    TSystemReindex window(this);
    window.exec();
}

void TAddressMain::GettingStartedClick() {
    TGettingStarted w(this);
    w.exec();
}

void TAddressMain::AboutClick() {
    dialogs().message(QStringLiteral("About Qorvel"), QStringLiteral("Qorvel\nVersion 2.1a"), MessageIcon::Information);
}
