#pragma once
#include <cstdint>

#include "engine/data/Reflection.h"

// The two sides. Red plays on the right (x > 0), blue on the left.
enum class Team : int32_t { RedTeam = 0, BlueTeam = 1 };

// The kind of an item; decides what a battlefield tap makes of it.
enum class weapon_type : int32_t {
    stabbing = 0,
    ranged = 1,
    character = 2,
    equipment = 3,
    shield = 4,
    armor = 5,
    trap = 6,
    machine = 7,
    riseAnimal = 8,
    Pet = 9,
    Tian = 10,
};

// Category buttons of the category lock controller (not the category bar's own order).
enum class ItemCategories : int32_t {
    character = 0,
    stabling = 1,
    ranged = 2,
    armor = 3,
    shield = 4,
    machine = 5,
    pet = 6,
    ride = 7,
};

// Physics layers of the two teams.
namespace TeamLayers {
inline constexpr int RedBody = 6;
inline constexpr int BlueBody = 7;
inline constexpr int RedWeapon = 8;
inline constexpr int BlueWeapon = 9;
}  // namespace TeamLayers

REFLECT_ENUM(Team, "RedTeam", "BlueTeam");
REFLECT_ENUM(weapon_type, "stabbing", "ranged", "character", "equipment", "shield", "armor", "trap", "machine",
             "riseAnimal", "Pet", "Tian");
REFLECT_ENUM(ItemCategories, "character", "stabling", "ranged", "armor", "shield", "machine", "pet", "ride");
