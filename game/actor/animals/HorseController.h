#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Routine.h"
#include "game/actor/RiseAnimals.h"
#include "game/actor/animals/FootPath.h"
#include "game/battle/PickUpItem.h"

// The horse: a mount whose rider is pinned to its seat. It copies the rider's facing and walk, so the two walk
// together, and goes limp and is removed when the rider dies.
class HorseController : public RiseAnimals {
    REFLECT_TYPE(HorseController)
    engine::Ref<engine::Animator> currentAnims;
    engine::Ref<PickUpItem> pickUp;
    std::vector<engine::Ref<engine::Transform>> bodyTransforms;
    engine::Ref<engine::Transform> LeftBody;   // the seat, with a rigid body
    engine::Ref<engine::Transform> RightBody;  // carried; not read
    std::vector<engine::Ref<FootPath>> foots;
    std::vector<engine::Ref<engine::SpriteRenderer>> flipPaths;  // carried; not read
    float currentDirection = 0;

    void SetTeam(Team team) override;
    void ApplyToActor(HumanActorController* controller) override;
    void SetDirection(float dir);
    bool isActive() const { return actived; }

    static constexpr float kActivation = 1;
    static constexpr float kRemoveDelay = 3;

protected:
    void Update() override;

private:
    engine::Routine Activate();
    void Die();
    static void SetBodyLayer(engine::Transform& t, int layer);
    static int Sign(float v) { return (v > 0) - (v < 0); }

    bool actived = false;
    bool dead_ = false;
};
