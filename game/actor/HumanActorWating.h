#pragma once
#include "game/GameTypes.h"
#include "game/actor/HumanActorState.h"

class PickUpItem;

// Before the fight: every 0.1 to 0.5 s, walk to the first ready pick-up of the fighter's team that it can
// still take (a weapon, else a shield, else a mount), or stand facing its side.
class HumanActorWating : public HumanActorState {
public:
    void BeginState(HumanActorController* controller) override;
    void UpdateState(HumanActorController* controller) override;
    void ExitState(HumanActorController* controller) override;

    // Nearer than this (horizontally, from where its feet stand) the fighter stops; the pick-up's contact
    // does the rest.
    static constexpr float kReachDistance = 0.25f;

private:
    void SearchPickUps(HumanActorController* controller);
    // Walks to the first candidate of one kind; false when the kind is taken, absent, not ready or reached.
    bool TryKind(HumanActorController* controller, bool taken, bool (*isKind)(weapon_type));
    float delta = 0;
    float duration = 0;
};
