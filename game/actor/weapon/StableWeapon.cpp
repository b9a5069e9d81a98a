/*
 * Times melee swings by the record's delay plus clip length, and runs each swing as a coroutine
 * that may end in a jump. Without a clip the length counts as 0.
 */
#include "game/actor/weapon/StableWeapon.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/Random.h"
#include "game/actor/HumanActorController.h"

REFLECT(StableWeapon, ActorWeapon) {}

float StableWeapon::ClipLength() const {
    const engine::AnimationClip* clip = Data ? Data->attackClip.get() : nullptr;
    return clip ? clip->length : 0.0f;
}

void StableWeapon::OnBeginEquip(HumanActorController* controller, const WeaponData* targetData) {
    ActorWeapon::OnBeginEquip(controller, targetData);
    // A delay of 1 and a 0.6 s clip give a period of 1.6 s.
    weaponDeylay = (Data ? Data->delay : 0.0f) + ClipLength();
    deltaTime = weaponDeylay;  // the first update attacks
    SetWeaponIndex(controller, targetData ? targetData->weapondID : 0);
}

void StableWeapon::OnUpdate(HumanActorController* controller) {
    if (CountDown(deltaTime, weaponDeylay)) Attack(controller);
}

void StableWeapon::Attack(HumanActorController* controller) { StartCoroutine(AttackProcess(controller)); }

engine::Routine StableWeapon::AttackProcess(engine::Ref<HumanActorController> controller) {
    Trigger(controller.get(), "attack");
    co_await engine::Wait(ClipLength() * 0.5f);
    // The fighter is tested again because it may have gone during the wait.
    if (engine::Random::Range(0, 100) > 50 && controller) controller->JumpUp();
}
