#pragma once
#include "engine/core/Routine.h"
#include "game/actor/weapon/ActorWeapon.h"

// A melee weapon: swings once per delay plus the length of its attack clip, from the first attack frame on,
// and now and then jumps in half-way through the swing. The blade's own collider deals the damage.
class StableWeapon : public ActorWeapon {
    REFLECT_TYPE(StableWeapon)
    void OnBeginEquip(HumanActorController* controller, const WeaponData* targetData) override;
    void OnUpdate(HumanActorController* controller) override;
    void Attack(HumanActorController* controller) override;

private:
    float ClipLength() const;
    engine::Routine AttackProcess(engine::Ref<HumanActorController> controller);
    float deltaTime = 0;
    float weaponDeylay = 0;
};
