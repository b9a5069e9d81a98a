#pragma once
#include "game/actor/HumanActorState.h"

// The fight, out of reach: walk while the nearest enemy is farther than the weapon's range.
class HumanActorLocomotion : public HumanActorState {
public:
    void BeginState(HumanActorController* controller) override;
    void UpdateState(HumanActorController* controller) override;
    void ExitState(HumanActorController* controller) override;
};
