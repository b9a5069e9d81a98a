/*
 * Registers the item record's fields by name, so that content files can fill a WeaponData without
 * any parsing code of its own.
 */
#include "game/actor/weapon/WeaponData.h"

// The strings are the keys of the item files and repeat the members' odd spellings, such as
// "weapondID" and "weapponBaseDamage". Correcting one here alone would cut the field off from
// existing content.
REFLECT(WeaponData, engine::DataRecord) {
    t.Field("attackRange", &WeaponData::attackRange)
        .Field("weapondID", &WeaponData::weapondID)
        .Field("type", &WeaponData::type)
        .Field("weaponName", &WeaponData::weaponName)
        .Field("weaponCost", &WeaponData::weaponCost)
        .AtLeast(0)
        .Field("weapponBaseDamage", &WeaponData::weapponBaseDamage)
        .Field("weapponmaxDamageDamage", &WeaponData::weapponmaxDamageDamage)
        .Field("weaponSprite", &WeaponData::weaponSprite)
        .Field("delay", &WeaponData::delay)
        .Field("left", &WeaponData::left)
        .Field("right", &WeaponData::right)
        .Field("head", &WeaponData::head)
        .Field("pickupObject", &WeaponData::pickupObject)
        .Field("SpawnObject", &WeaponData::SpawnObject)
        .Field("attackClip", &WeaponData::attackClip)
        .Field("attackSound", &WeaponData::attackSound)
        .Field("isNewItem", &WeaponData::isNewItem)
        .Field("armorData", &WeaponData::armorData);
}
