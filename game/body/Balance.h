#pragma once
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/physics/Rigidbody2D.h"

// Turns its part's rigid body towards a target angle; what keeps a ragdoll upright. It acts on every physics
// step, so a frame that runs two steps (double speed) keeps the part balanced through both.
class Balance : public engine::Component {
    REFLECT_TYPE(Balance)
    float targetRotation = 0;  // degrees; 0 is upright
    engine::Ref<engine::Rigidbody2D> rb;
    float force = 0;  // fraction of the remaining angle closed per second

    // The shorter signed turn from `current` to `target`, in -180..180 (exactly 180 turns the positive way).
    static float ShortTurn(float current, float target);

protected:
    void Start() override;
    void FixedUpdate() override;
};
