/*
 * Turns the distance to the nearest enemy into the isMoving animation flag each frame, and clears
 * the attack flag once on entry.
 */
#include "game/actor/HumanActorLocomotion.h"

#include "game/actor/HumanActorController.h"

void HumanActorLocomotion::BeginState(HumanActorController* c) {
    if (!c->currentWeaponController) c->ApplyFreeHand();
    c->SetAnimBool("isAttack", false);
}

void HumanActorLocomotion::UpdateState(HumanActorController* c) {
    // The range doubles as the exactness limit, so a lower bound can only come back when the enemy
    // is out of reach anyway.
    bool moving = c->GetTargetTransform() && c->DistanceFromEnemy(c->WeaponRange()) > c->WeaponRange();
    c->SetAnimBool("isMoving", moving);
}

void HumanActorLocomotion::ExitState(HumanActorController*) {}
