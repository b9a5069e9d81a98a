#include "game/actor/weapon/RangedWeapon.h"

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
    if (CountDown(deltaTime, Data ? Data->delay : 0.0f)) Attack(controller);
}

void RangedWeapon::Attack(HumanActorController* controller) { StartCoroutine(Shoot(controller)); }

void RangedWeapon::AttackFromAnim(HumanActorController*) { OnAttackFromAnim.Invoke(); }

engine::Routine RangedWeapon::Shoot(engine::Ref<HumanActorController> controller) {
    Trigger(controller.get(), "attack");
    co_await engine::Wait(kShotDelay);
    OnAttack.Invoke();
}
