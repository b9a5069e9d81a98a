/*
 * Holds the one list of mod packs and answers questions about it. Set replaces the list, and the
 * queries filter it by state on each call. The on/off switches live apart, in the settings store.
 */
#include "game/mods/ModPacks.h"

#include <algorithm>
#include <filesystem>

#include "engine/data/PlayerPrefs.h"
#include "engine/platform/Platform.h"

namespace {
std::vector<ModPacks::Pack>& packs() {
    static std::vector<ModPacks::Pack> p;
    return p;
}

// `list` picks which of a pack's two lists to join, so items and levels share one loop and keep
// the order of the packs.
std::vector<std::string> Collect(std::vector<std::string> ModPacks::Pack::*list) {
    std::vector<std::string> out;
    for (const auto& p : packs())
        if (p.state == ModPacks::State::Loaded) out.insert(out.end(), (p.*list).begin(), (p.*list).end());
    return out;
}
}  // namespace

std::string ModPacks::Folder() { return (std::filesystem::path(engine::Platform::DefaultDataFolder()) / "mods").string(); }

// This is the live list: a later Set changes what a kept reference shows.
const std::vector<ModPacks::Pack>& ModPacks::All() { return packs(); }

void ModPacks::Set(std::vector<Pack> list) { packs() = std::move(list); }

std::vector<std::string> ModPacks::LoadedItems() { return Collect(&Pack::items); }

std::vector<std::string> ModPacks::LoadedLevels() { return Collect(&Pack::levels); }

std::string ModPacks::MissingNote(const std::string& item) {
    for (const auto& p : packs()) {
        // The first pack in list order that holds the item without being loaded gives the reason.
        if (p.state == State::Loaded || std::find(p.items.begin(), p.items.end(), item) == p.items.end()) continue;
        const char* why = p.state == State::SwitchedOff ? "it is switched off on the mods screen"
                          : p.state == State::NotLoaded ? "the game started with --mods off"
                                                        : "it failed its check and was skipped";
        return " (the mod pack \"" + p.name + "\" has it, but " + why + ")";
    }
    return "";
}

bool ModPacks::SwitchedOn(const std::string& name) { return engine::PlayerPrefs::GetInt(SwitchKey(name), 1) != 0; }

// Writes the setting only; the pack's state in the list stays as it is.
void ModPacks::SetSwitchedOn(const std::string& name, bool on) { engine::PlayerPrefs::SetInt(SwitchKey(name), on ? 1 : 0); }

namespace {
// Only 1 is singular: 0 gives "0 levels".
std::string Count(size_t n, const char* one) { return std::to_string(n) + " " + one + (n == 1 ? "" : "s"); }
}  // namespace

std::string ModPacks::Contents(const Pack& pack) {
    return Count(pack.items.size(), "item") + ", " + Count(pack.levels.size(), "level");
}
