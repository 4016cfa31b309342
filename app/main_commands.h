#pragma once

#include "app/address_main_model.h"
#include "data/borrowed_table.h"

#include <QKeySequence>
#include <functional>
#include <optional>
#include <vector>

class TAddressMain;

// One command of the main window: the menu it sits in, its caption, its key, what it
// does and when it is enabled. A wing's command names its launch command instead of
// a handler: the main window runs the wing's registered entry through the launching
// protocol, and without one the command stays disabled, saying so.
struct MainCommand {
    const char* menu;     // "&File"; nullptr: a button of its own ("Dial Phone 1")
    const char* caption;  // nullptr: a separator line
    QKeySequence shortcut;
    std::function<void(TAddressMain&)> handler;
    std::optional<qorvel::LaunchCommand> wing;
    bool (ButtonState::*enabled)() const = &ButtonState::always;
    const char* button = nullptr;  // the control that runs it too
};

// In menu order.
const std::vector<MainCommand>& mainCommands();

// The rule a menu title follows ("&Print" is enabled when a record is current).
struct MenuRule {
    const char* menu;
    bool (ButtonState::*enabled)() const;
};
const std::vector<MenuRule>& mainMenuRules();

// What the buttons show: enabled and visible by their rules. A button of a wing's
// command is enabled only when its wing is registered.
struct ButtonRule {
    const char* name;
    bool (ButtonState::*enabled)() const;  // nullptr: always enabled
    bool (ButtonState::*visible)() const;  // nullptr: always visible
};
const std::vector<ButtonRule>& mainButtonRules();

// What a command not yet available says in its tooltip.
extern const QString kNotAvailable;
