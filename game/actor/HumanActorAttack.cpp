#include "game/actor/HumanActorAttack.h"

#include <memory>
#include <typeinfo>

#include "game/actor/HumanActorController.h"
#include "game/actor/HumanActorLocomotion.h"
#include "game/actor/weapon/FreeHand.h"

bool HumanActorAttack::Is(const HumanActorState* state) { return state && typeid(*state) == typeid(HumanActorAttack); }

// The walk the previous state asked for ends here: a fighter in reach (or one that holds its ground) stands
// and strikes instead of walking on into its enemy.
void HumanActorAttack::BeginState(HumanActorController* c) {
    c->SetAnimBool("isMoving", false);
    c->SetAnimBool("isAttack", true);
}

void HumanActorAttack::UpdateState(HumanActorController* c) {
    // A fighter whose weapon objects are gone fights on with bare hands.
    if (!c->checkHasWeapon() && !c->HoldsExactly<FreeHand>()) c->ApplyFreeHand();
    if (!c->currentTarget && !c->autoAttack) c->ChangeState(std::make_unique<HumanActorLocomotion>());
    if (c->currentWeaponController) c->currentWeaponController->OnUpdate(c);
}

void HumanActorAttack::ExitState(HumanActorController* c) {
    c->SetAnimBool("isAttack", false);
    c->isAttacking = false;
}
