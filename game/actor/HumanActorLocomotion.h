#pragma once
#include "game/actor/HumanActorState.h"

// The fight, out of reach: walk while the nearest enemy is farther than the weapon's range.
class HumanActorLocomotion final : public HumanActorState {
public:
    // Final, so a test of the exact class is a test of the kind.
    static bool Is(const HumanActorState* state);

    void BeginState(HumanActorController* controller) override;
    void UpdateState(HumanActorController* controller) override;
    void ExitState(HumanActorController* controller) override;
};
