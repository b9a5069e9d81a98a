/*
 * Offers each listed record once, at start, to the human controller on the same object.
 */
#include "game/battle/AutoAttachEquipment.h"

#include "engine/core/GameObject.h"
#include "game/actor/HumanActorController.h"
#include "game/actor/RiseAnimals.h"

REFLECT(AutoAttachEquipment, engine::Component) { t.Field("equipItems", &AutoAttachEquipment::equipItems); }

void AutoAttachEquipment::Start() {
    controller = GetComponent<HumanActorController>();
    // List order decides which weapon is worn: with a ranged one before a stabbing one, the ranged
    // one is applied and the other refused.
    for (const auto& item : equipItems) Quip(item.get());
}

void AutoAttachEquipment::Quip(const WeaponData* data) {
    if (!controller || !data) return;
    if (!controller->weaponPicked) {
        if (data->type == weapon_type::ranged) controller->ApplyRangedWeapon(data);
        if (data->type == weapon_type::stabbing) controller->ApplyStableWeapon(data);
    }
    // Tested apart from the weapon, so a fighter can hold both.
    if (data->type == weapon_type::shield && !controller->shieldPicked) controller->AppyShield(data);
    // A ride record seats a fighter already marked as mounted on the ride it is authored inside.
    if (data->type == weapon_type::riseAnimal && controller->petPicked)
        if (auto* ride = GetComponentInParent<RiseAnimals>()) ride->ApplyToActor(controller.get());
}
