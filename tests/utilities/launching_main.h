#pragma once

#include "app/address_main.h"

#include "scripted_dialog_service.h"

#include <QAction>
#include <QPushButton>
#include <functional>

class TempHome;

// The window's button with this caption, or null.
QPushButton* buttonCaptioned(QWidget& window, const QString& caption);

// The main window after start-up on the table at path: the maintenance windows are
// reached through its menus and buttons, as the user reaches them.
class LaunchingMain {
public:
    LaunchingMain(TempHome& home, const QString& path);

    qorvel::Dataset& table() { return w.model().TableQVW(); }
    // Whether the record's TAG holds the current tag id.
    bool tagged(uint32_t recno);
    // Sets the filter "City begins with city" as the Filter window does.
    void filterOnCity(const QString& city);

    // Runs the menu command with this caption (or the button of this name) while
    // `script` drives the window it opens, as the user would. False when no window
    // of that class opened.
    template <class Window>
    bool launch(ScriptedDialogService& dialogs, const QString& command, const std::function<void(Window&)>& script) {
        bool asked = false, opened = false;
        dialogs.windows.push_back([&](QDialog& d) {
            asked = true;
            if (auto* window = qobject_cast<Window*>(&d)) {
                opened = true;
                script(*window);
            }
            return false;
        });
        if (QAction* a = w.menuAction(command))
            a->trigger();
        else if (QPushButton* b = w.button(command))
            b->click();
        if (!asked)
            dialogs.windows.pop_back();  // the command was refused: its answer is not used
        return opened;
    }

    TAddressMain w;
};

// The answer for the tagging window a "Tag All" opens: runs it to the end and
// photographs it.
bool runTagging(QDialog& window);
