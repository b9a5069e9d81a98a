/*
 * Hands out one shared record per custom unit name, loading it from the unit store on first
 * request and from memory afterwards. Callers get bare pointers, so a record that is replaced,
 * forgotten or left behind by a folder change moves to a retired list instead of being freed.
 */
#include "game/sandbox/CustomUnits.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "game/actor/weapon/WeaponData.h"
#include "game/sandbox/UnitStore.h"

namespace {
struct Registry {
    std::string folder;
    std::map<std::string, std::shared_ptr<const CustomUnitRecord>> current;
    std::vector<std::shared_ptr<const CustomUnitRecord>> retired;  // replaced, still pointed at
};
Registry& registry() {
    // Built on first use, so it does not depend on the order in which static objects are set up.
    static Registry r;
    return r;
}
}  // namespace

void CustomUnits::SetFolder(const std::string& folder) {
    registry().folder = folder;
    // Retired before the map is cleared; otherwise the last owner would go and pointers to these
    // records would dangle.
    for (auto& [name, record] : registry().current) registry().retired.push_back(record);
    registry().current.clear();
}

std::string CustomUnits::Folder() { return registry().folder.empty() ? UnitStore::DefaultFolder() : registry().folder; }

// Saving a unit again yields a new record, while whatever was placed from the old one keeps
// pointing at the old parts.
const CustomUnitRecord* CustomUnits::Register(const CustomUnit& unit) {
    auto made = std::make_shared<const CustomUnitRecord>(unit);
    auto& slot = registry().current[unit.name];
    if (slot) registry().retired.push_back(slot);
    slot = made;
    return made.get();
}

// Drops only the record in memory: a later Find asks the store for the name again.
void CustomUnits::Forget(const std::string& name) {
    auto it = registry().current.find(name);
    if (it == registry().current.end()) return;
    registry().retired.push_back(it->second);
    registry().current.erase(it);
}

const CustomUnitRecord* CustomUnits::Find(const std::string& item, std::string& err) {
    // Cleared first, so an empty error after the call means success even if the caller reuses the
    // string.
    err.clear();
    if (!CustomUnit::IsCustomName(item)) {
        err = "\"" + item + "\" is not a custom unit (custom:NAME)";
        return nullptr;
    }
    const std::string name = item.substr(std::string(CustomUnit::kPrefix).size());
    if (auto it = registry().current.find(name); it != registry().current.end()) return it->second.get();
    UnitStore::Loaded got;
    if (std::string e = UnitStore(Folder()).Load(name, got); !e.empty()) {
        err = e;
        return nullptr;
    }
    return Register(got.unit);
}

const WeaponData* CustomUnits::Item(const std::string& name) {
    if (CustomUnit::IsCustomName(name)) {
        std::string err;
        return Find(name, err);
    }
    if (!engine::Resources::SafeName(name) || !engine::Resources::Exists<WeaponData>(name)) return nullptr;
    return engine::Resources::Load<WeaponData>(name);
}

std::string CustomUnits::Problem(const std::string& name) {
    if (CustomUnit::IsCustomName(name)) {
        std::string err;
        // Called for its error text, but a unit that loads well also stays registered.
        Find(name, err);
        return err;
    }
    return Item(name) ? "" : "unknown item \"" + name + "\"";
}

std::vector<const CustomUnitRecord*> CustomUnits::All() {
    std::vector<const CustomUnitRecord*> out;
    for (const std::string& name : UnitStore(Folder()).Names()) {
        std::string err;
        // A unit that fails to load is logged and left out, so one bad file does not hide the
        // others.
        if (const CustomUnitRecord* r = Find(CustomUnit::kPrefix + name, err)) out.push_back(r);
        else engine::Log::Warning(err);
    }
    return out;
}
