#include "game/actor/weapon/RangedWeapon.h"

#include <cmath>

#include "game/actor/HumanActorAttack.h"
#include "game/actor/HumanActorController.h"

REFLECT(RangedWeapon, ActorWeapon) {}

void RangedWeapon::OnBeginEquip(HumanActorController* controller, const WeaponData* targetData) {
    if (controller) source = controller->GetComponent<engine::AudioSource>();
    ActorWeapon::OnBeginEquip(controller, targetData);
    SetWeaponIndex(controller, targetData ? targetData->weapondID : 0);
}

void RangedWeapon::OnUpdate(HumanActorController* controller) {
    if (!controller || !HumanActorAttack::Is(controller->currentState.get())) return;
    if (controller->anim) controller->anim->SetFloat("AimAngle", AimAngle(*controller));
    if (CountDown(deltaTime, Data ? Data->delay : 0.0f)) Attack(controller);
}

float RangedWeapon::AimAngle(const HumanActorController& controller) {
    engine::Vec3 d = controller.facedDelta();
    if (d.x * d.x + d.y * d.y <= 1e-10f) return controller._directionInt() > 0 ? 0.0f : 180.0f;
    return std::atan2(d.y, d.x) * engine::kRad2Deg;
}

void RangedWeapon::Attack(HumanActorController* controller) { StartCoroutine(Shoot(controller)); }

void RangedWeapon::AttackFromAnim(HumanActorController*) { OnAttackFromAnim.Invoke(); }

engine::Routine RangedWeapon::Shoot(engine::Ref<HumanActorController> controller) {
    Trigger(controller.get(), "attack");
    co_await engine::Wait(kShotDelay);
    OnAttack.Invoke();
}
