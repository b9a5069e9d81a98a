#include "game/actor/HumanActorLocomotion.h"

#include <typeinfo>

#include "game/actor/HumanActorController.h"

bool HumanActorLocomotion::Is(const HumanActorState* state) {
    return state && typeid(*state) == typeid(HumanActorLocomotion);
}

void HumanActorLocomotion::BeginState(HumanActorController* c) {
    if (!c->currentWeaponController) c->ApplyFreeHand();
    c->SetAnimBool("isAttack", false);
}

void HumanActorLocomotion::UpdateState(HumanActorController* c) {
    bool moving = c->GetTargetTransform() && c->DistanceFromEnemy(c->WeaponRange()) > c->WeaponRange();
    c->SetAnimMoving(moving);
}

void HumanActorLocomotion::ExitState(HumanActorController*) {}
