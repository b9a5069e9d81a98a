/*
 * Checks, prices and converts a composed unit, with one table of parts driving most of the loops.
 * Reading JSON tests only its shape; whether the parts exist and suit their roles is left to
 * Check. Both answer with the first problem as a phrase lacking its subject, or with an empty
 * string when there is none.
 */
#include "game/sandbox/CustomUnit.h"

#include <cmath>
#include <cstdio>

#include "engine/data/Resources.h"
#include "game/actor/weapon/WeaponData.h"

using nlohmann::json;

namespace {
// The record a part names, when it is one; names from a player's file must stay inside the content folder.
const WeaponData* Item(const std::string& name) {
    if (!engine::Resources::SafeName(name) || !engine::Resources::Exists<WeaponData>(name)) return nullptr;
    return engine::Resources::Load<WeaponData>(name);
}

// The role serves as the JSON key and as the word in messages; the member pointer lets one loop
// read or write whichever string belongs to it.
struct Part {
    const char* role;
    std::string CustomUnit::*field;
    bool optional;
};
constexpr Part kParts[] = {{"character", &CustomUnit::character, false},
                           {"weapon", &CustomUnit::weapon, false},
                           {"shield", &CustomUnit::shield, true},
                           {"mount", &CustomUnit::mount, true}};

bool KindFits(const char* role, weapon_type type) {
    std::string r = role;
    if (r == "character") return type == weapon_type::character;
    if (r == "weapon") return type == weapon_type::stabbing || type == weapon_type::ranged;
    if (r == "shield") return type == weapon_type::shield;
    // Whatever role is left counts as the mount, so a role added to kParts needs its own branch
    // above.
    return type == weapon_type::riseAnimal;
}
}  // namespace

bool CustomUnit::IsCustomName(const std::string& item) { return item.rfind(kPrefix, 0) == 0; }

std::string CustomUnit::Check() const {
    for (const Part& p : kParts) {
        const std::string& item = this->*p.field;
        if (item.empty()) {
            if (p.optional) continue;
            return "has no " + std::string(p.role);
        }
        const WeaponData* record = Item(item);
        if (!record) return "names an item that no longer exists: " + std::string(p.role) + " \"" + item + "\"";
        if (!KindFits(p.role, record->type))
            return "names \"" + item + "\" as its " + p.role + ", and that item is no " + p.role;
    }
    return "";
}

// Kinds are not checked here: a part that exists is counted even in the wrong role. Parts costing
// 40 and 25 plus a mount that no longer exists give 65.
int CustomUnit::Price() const {
    int sum = 0;
    for (const Part& p : kParts)
        if (const WeaponData* record = (this->*p.field).empty() ? nullptr : Item(this->*p.field)) sum += record->weaponCost;
    return sum;
}

json CustomUnit::ToJson() const {
    return {{"character", character}, {"weapon", weapon}, {"shield", shield}, {"mount", mount}, {"tint", TintText(tint)}};
}

std::string CustomUnit::FromJson(const json& doc, CustomUnit& out) {
    if (!doc.is_object()) return "is not an object";
    // Unknown keys are refused, so a misspelled "sheild" is reported instead of quietly giving a
    // unit without a shield.
    for (const auto& item : doc.items()) {
        const std::string& key = item.key();
        bool known = key == "tint";
        for (const Part& p : kParts) known = known || key == p.role;
        // The replace handler substitutes invalid UTF-8 in the key, where the default one would
        // throw.
        if (!known) return "holds an unknown field " + json(key).dump(-1, ' ', false, json::error_handler_t::replace);
    }
    for (const Part& p : kParts) {
        // A missing part reads as empty; for a required one, Check reports it later.
        const json& v = doc.contains(p.role) ? doc[p.role] : json("");
        if (!v.is_string()) return std::string("\"") + p.role + "\" must be an item name";
        // Written as it goes, so after an error the output may be partly filled.
        out.*p.field = v.get<std::string>();
    }
    // Without a tint the caller's colour stays as it was.
    if (!doc.contains("tint")) return "";
    if (!doc["tint"].is_string() || !ParseTint(doc["tint"].get<std::string>(), out.tint))
        return "\"tint\" must be a colour \"#rrggbb\"";
    return "";
}

std::string CustomUnit::TintText(engine::Color c) {
    // Clamped before scaling, so each channel fits two hex digits and the text fills the 8 bytes
    // exactly, terminator included. 0.5 gives 127.5, rounded to 128, written "80".
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255)); };
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return text;
}

// Takes both letter cases: "#ff8000" gives 255, 128 and 0, so about 1, 0.502 and 0. The output is
// set only once all six digits have passed, and its alpha is always 1.
bool CustomUnit::ParseTint(const std::string& text, engine::Color& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    float channel[3];
    for (int i = 0; i < 3; ++i) {
        int value = 0;
        for (int k = 1; k <= 2; ++k) {
            char c = text[static_cast<size_t>(i * 2 + k)];
            int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0) return false;
            value = value * 16 + d;
        }
        channel[i] = static_cast<float>(value) / 255.0f;
    }
    out = {channel[0], channel[1], channel[2], 1};
    return true;
}
