/*
 * Base behaviour for a fighter's weapon: equipping links weapon, record and animator, while the
 * timer and attack hooks stay empty for subclasses to override. The animation event enters without
 * arguments and is passed on to the virtual AttackFromAnim.
 */
#include "game/actor/weapon/ActorWeapon.h"

#include "engine/core/Time.h"
#include "game/actor/HumanActorController.h"

REFLECT(ActorWeapon, engine::Component) { t.Method("AttackFromAnim", &ActorWeapon::AttackFromAnimEvent); }

void ActorWeapon::OnBeginEquip(HumanActorController* controller, const WeaponData* targetData) {
    Data = targetData;
    // Data is already stored when this returns, even without a fighter.
    if (!controller) return;
    controller->currentWeaponController = this;
    SetWeaponIndex(controller, Data ? Data->weapondID : 0);
}

void ActorWeapon::OnUpdate(HumanActorController*) {}
void ActorWeapon::OnDestroyEquip(HumanActorController*) {}
void ActorWeapon::Attack(HumanActorController*) {}
void ActorWeapon::AttackFromAnim(HumanActorController*) {}

void ActorWeapon::AttackFromAnimEvent() { AttackFromAnim(GetComponent<HumanActorController>()); }

bool ActorWeapon::CountDown(float& elapsed, float period) {
    elapsed += engine::Time::deltaTime;
    if (elapsed <= period) return false;
    // Overshoot is dropped: with period 1, 0.98 plus a 0.05 frame fires and restarts from 0, not
    // 0.03.
    elapsed = 0;
    return true;
}

void ActorWeapon::SetWeaponIndex(HumanActorController* controller, int index) {
    if (controller && controller->anim) controller->anim->SetInteger("weaponIndex", index);
}

void ActorWeapon::Trigger(HumanActorController* controller, const char* name) {
    if (controller && controller->anim) controller->anim->SetTrigger(name);
}
