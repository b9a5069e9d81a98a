#pragma once
#include "game/actor/HumanActorState.h"

// The fight, within reach: the weapon behaviour's timer runs the attacks.
class HumanActorAttack : public HumanActorState {
public:
    void BeginState(HumanActorController* controller) override;
    void UpdateState(HumanActorController* controller) override;
    void ExitState(HumanActorController* controller) override;

    // Exactly this class (the weapon behaviours count only in it).
    static bool Is(const HumanActorState* state);
};
