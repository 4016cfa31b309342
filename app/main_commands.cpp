#include "main_commands.h"

#include "app/address_main.h"
#include "ui/help_window.h"

using namespace qorvel;

const QString kNotAvailable = QStringLiteral("Not available in this version of Qorvel");

namespace {

using W = TAddressMain;
using B = ButtonState;

MainCommand own(const char* menu, const char* caption, void (W::*handler)(), bool (B::*enabled)() const = &B::always,
                QKeySequence key = {}, const char* button = nullptr) {
    return MainCommand{menu, caption, key, handler, std::nullopt, enabled, button};
}

MainCommand wing(const char* menu, const char* caption, LaunchCommand command, bool (B::*enabled)() const,
                 QKeySequence key = {}, const char* button = nullptr) {
    return MainCommand{menu, caption, key, {}, command, enabled, button};
}

MainCommand separator(const char* menu) { return MainCommand{menu, nullptr, {}, {}, std::nullopt}; }

MainCommand move(const char* caption, void (AddressMainModel::*to)(), QKeySequence key, const char* button) {
    return MainCommand{"&Record", caption, key, [to](W& w) { (w.model().*to)(); }, std::nullopt, &B::recordButtons,
                       button};
}

QKeySequence ctrl(Qt::Key key) { return QKeySequence(Qt::CTRL | key); }

}  // namespace

const std::vector<MainCommand>& mainCommands() {
    static const std::vector<MainCommand> commands = {
        own("&File", "&New Address Database", &W::NewFileMenuClick),
        own("&File", "&Open Address DataBase", &W::OpenFileMenuClick),
        separator("&File"),
        wing("&File", "Import from &ASCII File", LaunchCommand::AsciiImport, &B::openMenus),
        wing("&File", "Import from &DBF File", LaunchCommand::DbfImport, &B::openMenus),
        wing("&File", "Import from Qorvel 1.x DBF", LaunchCommand::Import1xDbf, &B::openMenus),
        wing("&File", "Import from Qorvel 2.x DBF", LaunchCommand::Import2xDbf, &B::openMenus),
        wing("&File", "&Export ", LaunchCommand::Export, &B::browseMenus),
        separator("&File"),
        own("&File", "&Rebuild Indexes for this file", &W::RebuildIndexesClick, &B::openMenus),
        own("&File", "Rebuild S&ystem File indexes", &W::RebuildSystemIndexesClick),
        own("&File", "Pre&ferences", &W::mnuPreferencesClick),
        separator("&File"),
        MainCommand{"&File", "E&xit ", {}, [](W& w) { w.close(); }, std::nullopt, &B::fileMenu, "Exit"},

        own("&Record", "&Add", &W::AddButtonClick, &B::add, {}, "Add"),
        own("&Record", "&Edit", &W::EditButtonClick, &B::recordButtons, {}, "Edit"),
        own("&Record", "&Delete", &W::DeleteButtonClick, &B::recordButtons, {}, "Delete"),
        own("&Record", "Create a Duplicate &Record (Clone)", &W::mnuCloneClick, &B::browseMenus),
        separator("&Record"),
        own("&Record", "&Browse", &W::BrowseButtonClick, &B::recordButtons, ctrl(Qt::Key_B), "Browse"),
        own("&Record", "&Search", &W::SearchButtonClick, &B::recordButtons, ctrl(Qt::Key_S), "Search"),
        own("&Record", "Copy To &Clipboard", &W::ToClipboard1Click, &B::browseMenus),
        separator("&Record"),
        own("&Record", "Set &Filter", &W::FilterButtonClick, &B::filterButton, ctrl(Qt::Key_F), "Filter"),
        own("&Record", "&Clear Filter", &W::ClearfilterButtonClick, &B::filterMenus, {}, "ClearFilter"),
        own("&Record", "&Save Filter", &W::mnuSaveFilterClick, &B::filterMenus),
        own("&Record", "&Restore Filter", &W::mnuRestoreFilterClick, &B::openMenus),
        separator("&Record"),
        own("&Record", "&Tag All Filter Matches", &W::mnuTagAllFilterMatchesClick, &B::filterMenus),
        own("&Record", "Clear &Tags", &W::ClearTags1Click, &B::openMenus),
        separator("&Record"),
        move("First Record", &AddressMainModel::RecordFirstClick, ctrl(Qt::Key_Up), "First"),
        move("Previous Record", &AddressMainModel::RecordPrevClick, ctrl(Qt::Key_Left), "Prior"),
        move("Next Record", &AddressMainModel::RecordNextClick, ctrl(Qt::Key_Right), "Next"),
        move("Last Record", &AddressMainModel::RecordLastClick, ctrl(Qt::Key_Down), "Last"),

        wing("&Print", "Print &Labels", LaunchCommand::Labels, &B::browseMenus, ctrl(Qt::Key_L), "Labels"),
        wing("&Print", "Print Le&tters", LaunchCommand::Letters, &B::browseMenus, ctrl(Qt::Key_T), "Letters"),
        wing("&Print", "Print &Envelopes", LaunchCommand::Envelopes, &B::browseMenus, ctrl(Qt::Key_E), "Envelopes"),
        wing("&Print", "Print &Reports", LaunchCommand::Reports, &B::browseMenus, ctrl(Qt::Key_R), "Reports"),
        wing("&Print", "Print C&urrent Record", LaunchCommand::CurrentRecord, &B::browseMenus, ctrl(Qt::Key_P)),
        wing("&Print", "Count &Zip Codes", LaunchCommand::ZipCounts, &B::browseMenus),

        wing("&Utilities", "Check && Repair &Duplicates", LaunchCommand::DuplicateCheck, &B::browseMenus),
        wing("&Utilities", "Check && Repair &State and Zip Codes", LaunchCommand::StateZipCheck, &B::browseMenus),
        wing("&Utilities", "Con&vert Case", LaunchCommand::ConvertCase, &B::browseMenus),
        wing("&Utilities", "Delete &Records", LaunchCommand::DeleteRecords, &B::browseMenus),
        wing("&Utilities", "&Search && Replace Field Values", LaunchCommand::SearchReplace, &B::browseMenus),

        MainCommand{"&Help", "&Contents", {}, [](W& w) { showHelpTopic(kHelpContents, &w); }, std::nullopt},
        MainCommand{"&Help", "Search for Help On", {}, [](W& w) { searchHelp(&w); }, std::nullopt},
        MainCommand{"&Help", "How to Use Help", {}, [](W& w) { showHelpTopic(kHelpOnHelp, &w); }, std::nullopt},
        separator("&Help"),
        own("&Help", "&Getting Started", &W::GettingStartedClick),
        own("&Help", "&About...", &W::AboutClick),

        // The dial buttons beside the phone numbers; the dialer is a utility.
        wing(nullptr, "Dial Phone &1", LaunchCommand::DialPhone1, &B::dialAndMemoSearch, {}, "DialPhone1"),
        wing(nullptr, "Dial Phone &2", LaunchCommand::DialPhone2, &B::dialAndMemoSearch, {}, "DialPhone2"),
    };
    return commands;
}

const std::vector<MenuRule>& mainMenuRules() {
    static const std::vector<MenuRule> rules = {
        {"&File", &B::fileMenu},     {"&Record", &B::recordMenu},      {"&Sort", &B::browseMenus},
        {"&Print", &B::browseMenus}, {"&Utilities", &B::browseMenus}, {"Ed&it", &B::openMenus},
    };
    return rules;
}

const std::vector<ButtonRule>& mainButtonRules() {
    static const std::vector<ButtonRule> rules = {
        {"Labels", &B::recordButtons, nullptr},     {"Letters", &B::recordButtons, nullptr},
        {"Envelopes", &B::recordButtons, nullptr},  {"Reports", &B::recordButtons, nullptr},
        {"Browse", &B::recordButtons, nullptr},     {"Search", &B::recordButtons, nullptr},
        {"Filter", &B::filterButton, nullptr},      {"First", &B::recordButtons, nullptr},
        {"Prior", &B::recordButtons, nullptr},      {"Next", &B::recordButtons, nullptr},
        {"Last", &B::recordButtons, nullptr},       {"Save", &B::saveCancel, &B::saveCancel},
        {"Cancel", &B::saveCancel, &B::saveCancel}, {"Add", &B::add, &B::addEditDeleteExit},
        {"Edit", &B::recordButtons, &B::addEditDeleteExit},
        {"Delete", &B::recordButtons, &B::addEditDeleteExit},
        {"Exit", nullptr, &B::addEditDeleteExit},
        {"ClearFilter", &B::clearFilterEnabled, &B::clearFilterVisible},
        {"DialPhone1", &B::dialAndMemoSearch, &B::dialAndMemoSearch},
        {"DialPhone2", &B::dialAndMemoSearch, &B::dialAndMemoSearch},
        {"SearchMemo", nullptr, &B::dialAndMemoSearch},
        {"Date", &B::openMenus, nullptr},
    };
    return rules;
}
