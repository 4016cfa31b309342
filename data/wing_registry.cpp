#include "wing_registry.h"

namespace qorvel {

void WingRegistry::addEntry(LaunchCommand command, Entry entry) { entries_[command] = std::move(entry); }

const WingRegistry::Entry* WingRegistry::entry(LaunchCommand command) const {
    const auto it = entries_.find(command);
    return it == entries_.end() ? nullptr : &it->second;
}

void WingRegistry::addSubcommand(Subcommand subcommand) { subcommands_.push_back(std::move(subcommand)); }

const WingRegistry::Subcommand* WingRegistry::subcommandFor(const QStringList& args) const {
    const Subcommand* best = nullptr;
    for (const Subcommand& s : subcommands_) {
        if (s.words.size() > args.size() || (best && best->words.size() >= s.words.size()))
            continue;
        bool matches = true;
        for (int i = 0; i < s.words.size() && matches; ++i)
            matches = s.words[i] == args[i];
        if (matches)
            best = &s;
    }
    return best;
}

}  // namespace qorvel
