#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Math.h"

class WeaponData;

// A unit the player composed in the unit creator: a character with a weapon, optionally a shield and a ride,
// under a name of its own and a colour tint. Parts are item names of the catalogue; the unit is placed and
// priced as the sum of them.
struct CustomUnit {
    std::string name;
    std::string character;
    std::string weapon;
    std::string shield;  // empty: none
    std::string mount;   // empty: none
    engine::Color tint{};

    // Battle files and layouts name a unit "custom:NAME".
    static constexpr const char* kPrefix = "custom:";
    static bool IsCustomName(const std::string& item);
    std::string ItemName() const { return kPrefix + name; }

    // What is wrong with the parts (one that names no item, or an item of another kind), or empty.
    std::string Check() const;
    // The sum of the parts' prices; parts that name no item count nothing.
    int Price() const;

    // The file form: {"character", "weapon", "shield", "mount", "tint": "#rrggbb"}; the name is the file's.
    nlohmann::json ToJson() const;
    // Reads the file form; what is malformed, or empty. The parts are not checked against the catalogue here.
    static std::string FromJson(const nlohmann::json& doc, CustomUnit& out);
    static std::string TintText(engine::Color c);
    static bool ParseTint(const std::string& text, engine::Color& out);
};
