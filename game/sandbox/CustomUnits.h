#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/sandbox/CustomUnitRecord.h"

class WeaponData;

// The records of the player's own units, read from the units folder when first named. A saved edit makes a
// new record for the name; records handed out before stay valid (placements, the undo history and the item
// bar hold them), so nothing placed changes under a running battle.
class CustomUnits {
public:
    // The record of "custom:NAME"; null with `err` saying why (no such unit, damaged, a part that is gone).
    static const CustomUnitRecord* Find(const std::string& item, std::string& err);
    // Any item a battle file or layout may name: a content record or a custom unit; null when neither.
    static const WeaponData* Item(const std::string& name);
    // Why `name` cannot be placed ("unknown item ...", the unit's own fault), or empty.
    static std::string Problem(const std::string& name);
    // The unit as it is now under its name (after a save in the creator).
    static const CustomUnitRecord* Register(const CustomUnit& unit);
    // A deleted unit is no longer found.
    static void Forget(const std::string& name);
    // Every saved unit that loads, in name order; the others say why in one warning each.
    static std::vector<const CustomUnitRecord*> All();
    // The folder units are read from: the one beside the settings store unless set (--units, tests).
    static void SetFolder(const std::string& folder);
    static std::string Folder();
};
