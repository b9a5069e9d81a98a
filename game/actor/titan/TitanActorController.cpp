/*
 * Maps each state kind the titan supports to a new state object that the caller owns; a kind
 * outside the three cases gives a null pointer.
 */
#include "game/actor/titan/TitanActorController.h"

#include "game/actor/titan/TitanActorState.h"

REFLECT(TitanActorController, LazerActorController) {}

std::unique_ptr<LazerActorState> TitanActorController::NewState(LazerActorState::Kind kind) const {
    switch (kind) {
        case LazerActorState::Kind::Waiting: return std::make_unique<TitanActorWating>();
        case LazerActorState::Kind::Locomotion: return std::make_unique<TitanActorLocomotion>();
        case LazerActorState::Kind::Attack: return std::make_unique<TitanActocAttack>();
    }
    return nullptr;
}
