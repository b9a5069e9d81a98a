#pragma once
#include <string>

#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/render/Sprite.h"
#include "game/GameTypes.h"
#include "game/actor/weapon/ArmorData.h"

// One placeable item: fighter, weapon, shield, armour, trap, machine, pet, ride or titan.
// Records are content (content/items/<asset name>.json), shared by pointer, never changed at run time.
class WeaponData : public engine::DataRecord {
    REFLECT_TYPE(WeaponData)
    float attackRange = 0;
    int weapondID = 0;
    weapon_type type = weapon_type::stabbing;
    std::string weaponName;
    int weaponCost = 0;
    int weapponBaseDamage = 0;
    int weapponmaxDamageDamage = 0;
    engine::AssetRef<engine::Sprite> weaponSprite;
    float delay = 0;
    engine::AssetRef<engine::Template> left;
    engine::AssetRef<engine::Template> right;
    engine::AssetRef<engine::Template> head;
    engine::AssetRef<engine::Template> pickupObject;
    engine::AssetRef<engine::Template> SpawnObject;
    engine::AssetRef<engine::AnimationClip> attackClip;
    engine::AssetRef<engine::AudioClip> attackSound;
    bool isNewItem = false;
    engine::AssetRef<ArmorData> armorData;
};

template <>
struct engine::AssetTraits<WeaponData> : engine::AssetTraits<engine::DataRecord> {};
