/*
 * Makes a composed unit pass for an ordinary character item, then dresses the fighter placed from
 * it. The constructor copies what placing needs from the character's record; Outfit later adds the
 * tint, weapon, shield and ride to the fighter already made.
 */
#include "game/sandbox/CustomUnitRecord.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actor/HumanActorController.h"
#include "game/actor/RiseAnimals.h"
#include "game/battle/BattleController.h"
#include "game/sandbox/CustomUnitRide.h"

namespace {
const WeaponData* Part(const std::string& name) {
    // A name that isn't empty is loaded without a check that it exists, which is why the
    // constructor asks for parts that have passed Check.
    return name.empty() ? nullptr : engine::Resources::Load<WeaponData>(name);
}
}  // namespace

CustomUnitRecord::CustomUnitRecord(CustomUnit unit) : unit_(std::move(unit)) {
    // The asset name carries the "custom:" prefix by which lookups know the unit; the name for
    // display goes without it.
    SetAssetName(unit_.ItemName());
    type = weapon_type::character;
    weaponName = unit_.name;
    weaponCost = unit_.Price();
    if (const WeaponData* character = Part(unit_.character)) {
        attackRange = character->attackRange;
        left = character->left;
        right = character->right;
        weaponSprite = character->weaponSprite;
    }
}

void CustomUnitRecord::Outfit(engine::GameObject* fighter, Team team, engine::Vec3 at) const {
    if (!fighter) return;
    // Before the weapon and shield are made, so that only the fighter's own body takes the colour.
    Tint(fighter, unit_.tint);
    auto* human = fighter->GetComponentInChildren<HumanActorController>();
    // Such a fighter keeps its tint but gets no weapon, shield or ride.
    if (!human) {
        engine::Log::Warning("unit " + unit_.name + ": " + unit_.character + " holds no weapons; placed as it is");
        return;
    }
    if (const WeaponData* weapon = Part(unit_.weapon)) {
        if (weapon->type == weapon_type::ranged) human->ApplyRangedWeapon(weapon);
        else human->ApplyStableWeapon(weapon);
    }
    if (const WeaponData* shield = Part(unit_.shield)) human->AppyShield(shield);
    if (const WeaponData* ride = Part(unit_.mount))
        if (engine::GameObject* mount = Mount(*ride, team, at)) {
            if (auto* seat = mount->GetComponent<RiseAnimals>()) seat->ApplyToActor(human);
            // Added even when the ride has no seat component, so that it still goes when the
            // fighter does.
            mount->AddComponent<CustomUnitRide>()->rider = fighter;
        }
}

void CustomUnitRecord::Tint(engine::GameObject* fighter, engine::Color tint) {
    for (engine::SpriteRenderer* r : fighter->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        engine::Color& c = r->color;
        // Multiplied into the existing colour: white changes nothing, and 0.8 under a tint of 0.5
        // becomes 0.4. A second call would darken it again, so a fighter is tinted once. Alpha is
        // kept.
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a};
    }
}

// As a tap places a ride: the side's own template, told its team, kept among that side's objects.
engine::GameObject* CustomUnitRecord::Mount(const WeaponData& ride, Team team, engine::Vec3 at) const {
    const engine::Template* tmpl = team == Team::RedTeam ? ride.right.get() : ride.left.get();
    engine::GameObject* go = tmpl ? engine::Instantiate(tmpl, at, 0) : nullptr;
    // A ride with no template for this side leaves the fighter on foot.
    if (!go) return nullptr;
    if (auto* seat = go->GetComponent<RiseAnimals>()) seat->SetTeam(team);
    if (BattleController* battle = engine::Engine::Get().FindObjectOfType<BattleController>())
        (team == Team::RedTeam ? battle->RedTeamAly : battle->BlueTeamAly).emplace_back(go);
    return go;
}
