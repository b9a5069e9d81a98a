/*
 * Plugs the monster's own states into the beam fighter's state machine and adds a sound to the
 * beam hook.
 */
#include "game/actor/monster/ToiletMonsterActorController.h"

#include "game/actor/monster/ZubrikActorState.h"

REFLECT(ToiletMonsterActorController, LazerActorController) {
    t.Field("soundController", &ToiletMonsterActorController::soundController);
}

std::unique_ptr<LazerActorState> ToiletMonsterActorController::NewState(LazerActorState::Kind kind) const {
    switch (kind) {
        // Waiting and Locomotion objects have no update of their own; only the Attack state drives
        // the beam, through AttackTick.
        case LazerActorState::Kind::Waiting: return std::make_unique<ZubrikActorWaiting>();
        case LazerActorState::Kind::Locomotion: return std::make_unique<ZubrikActorLocomotion>();
        case LazerActorState::Kind::Attack: return std::make_unique<ZubrikActorAttack>();
    }
    return nullptr;
}

void ToiletMonsterActorController::OnLazer() {
    if (soundController) soundController->PlayLazerAttack();
}
