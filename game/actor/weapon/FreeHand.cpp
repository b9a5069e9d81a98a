/*
 * Times bare-handed punches with the inherited countdown and sometimes schedules a jump after one.
 * The scheduled call carries no arguments, so the fighter is remembered at equip time.
 */
#include "game/actor/weapon/FreeHand.h"

#include "engine/core/Random.h"
#include "game/actor/HumanActorController.h"

REFLECT(FreeHand, ActorWeapon) { t.Method("PlayerJump", static_cast<void (FreeHand::*)()>(&FreeHand::PlayerJump)); }

void FreeHand::OnBeginEquip(HumanActorController* controller, const WeaponData* targetData) {
    ActorWeapon::OnBeginEquip(controller, targetData);
    _controller = controller;
    deltaTime = Period();  // the first update attacks
}

void FreeHand::OnUpdate(HumanActorController* controller) {
    if (CountDown(deltaTime, Period())) Attack(controller);
}

void FreeHand::Attack(HumanActorController* controller) {
    Trigger(controller, "attack");
    // A roll above 50 jumps half a period after the punch: 1 s for a delay of 2.
    if (engine::Random::Range(0, 100) > 50) Invoke("PlayerJump", Period() * 0.5f);
}

void FreeHand::PlayerJump() {
    if (_controller) _controller->JumpUp();
}

void FreeHand::PlayerJump(HumanActorController* controller) {
    if (controller) controller->JumpUp();
}
