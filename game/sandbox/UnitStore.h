#pragma once
#include <string>
#include <vector>

#include "game/sandbox/CustomUnit.h"

// The player's own units: one file each in the data folder (units/NAME.json), names as the layout slots take
// them. Writes go through engine::AtomicFile, so the previous version of a unit is its backup; a damaged unit
// file is set aside (NAME.json.bad) with one warning and its backup read instead. A unit whose parts name an
// item that no longer exists is refused, and its file kept as it is.
class UnitStore {
public:
    explicit UnitStore(std::string folder) : folder_(std::move(folder)) {}
    // The units folder beside the settings store.
    static std::string DefaultFolder();
    static bool ValidName(const std::string& name);

    const std::string& folder() const { return folder_; }
    std::string FileOf(const std::string& name) const { return folder_ + "/" + name + ".json"; }
    // Every unit there is, sorted; one whose file was set aside but whose backup is there counts too.
    std::vector<std::string> Names() const;
    // Returns what went wrong (a bad name, a part that is not in the catalogue, the disk), or empty.
    std::string Save(const CustomUnit& unit) const;

    struct Loaded {
        CustomUnit unit;
        bool fromBackup = false;
        std::string damage;  // what was wrong with the unit file when the backup was read
    };
    // Returns what went wrong (no such unit, damaged without a usable backup, a part gone), or empty.
    std::string Load(const std::string& name, Loaded& out) const;
    // Deletes the unit and its backup; what went wrong, or empty.
    std::string Remove(const std::string& name) const;

private:
    // Reads one copy; what is wrong with the file (damage), or empty. Parts are not checked.
    static std::string ReadCopy(const std::string& file, CustomUnit& out);
    std::string folder_;
};
