#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/sandbox/PlaceList.h"

// Saved layouts: named slots in the player's data folder, one file each (layouts/NAME.json). A slot is a battle
// file, {"fight_at": 3, "place": [...], "#check": N}, so `--battle` plays a saved layout as it is. Writes go through
// engine::AtomicFile: the previous version of a slot is kept as its backup, and a damaged slot is set aside and
// its backup read instead. Slots never touch each other's files.
class LayoutStore {
public:
    using Placement = PlaceList::Entry;
    static constexpr size_t kMaxName = 24;
    static constexpr float kFightAt = 3;  // a slot played as a battle file presses Fight once its drops have landed

    explicit LayoutStore(std::string folder) : folder_(std::move(folder)) {}
    // The layouts folder beside the settings store.
    static std::string DefaultFolder();
    // 1 to kMaxName letters, digits, '-' or '_': a name from the player can never leave the folder.
    static bool ValidName(const std::string& name);

    const std::string& folder() const { return folder_; }
    std::string FileOf(const std::string& name) const { return folder_ + "/" + name + ".json"; }
    // Every slot there is, sorted; one whose file was set aside but whose backup is there counts too.
    std::vector<std::string> Names() const { return NamesIn(folder_); }
    // The valid names of NAME.json (or NAME.json.bak) files in a folder, sorted, each once.
    static std::vector<std::string> NamesIn(const std::string& folder);
    // The first free name of the form layoutN.
    std::string FreeName() const;
    // Returns what went wrong, or empty.
    std::string Save(const std::string& name, const std::vector<Placement>& place) const;

    struct Loaded {
        std::vector<Placement> place;
        bool fromBackup = false;
        std::string damage;  // what was wrong with the slot file when the backup was read
    };
    // Returns what went wrong (no such slot, damaged without a usable backup), or empty.
    std::string Load(const std::string& name, Loaded& out) const;

private:
    // Empty when the slot's checksum matches, or it has none (saved before slots carried one).
    static std::string CheckSum(nlohmann::json doc);
    // Reads one copy of a slot; what is wrong with it, or empty.
    static std::string ReadCopy(const std::string& file, std::vector<Placement>& out);
    std::string folder_;
};
