#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/GameTypes.h"
#include "game/actor/weapon/WeaponData.h"
#include "game/sandbox/CustomUnit.h"

// The item record a custom unit places as: a `character` named "custom:NAME" whose templates and icon are its
// character's and whose price is the unit's. The spawn controller outfits what it places from it, so a tap, a
// battle file, an undo or a rematch all make the same unit. Made by CustomUnits, never changed once made.
class CustomUnitRecord : public WeaponData {
public:
    // The unit's parts must check out (CustomUnit::Check).
    explicit CustomUnitRecord(CustomUnit unit);
    const CustomUnit& unit() const { return unit_; }

    // Gives a fighter just placed for `team` at `at` its tint, weapon and shield, and seats it on the unit's
    // ride, made there for the same side. Both sides get the same parts in the same order.
    void Outfit(engine::GameObject* fighter, Team team, engine::Vec3 at) const;

private:
    static void Tint(engine::GameObject* fighter, engine::Color tint);
    engine::GameObject* Mount(const WeaponData& ride, Team team, engine::Vec3 at) const;
    CustomUnit unit_;
};
