#pragma once
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"

// Turns its part's rigid body towards a target angle; what keeps a ragdoll upright. It acts on every physics
// step, so a frame that runs two steps (double speed) keeps the part balanced through both.
class Balance : public engine::Component {
    REFLECT_TYPE(Balance)
    float targetRotation = 0;  // degrees; 0 is upright
    engine::Ref<engine::Rigidbody2D> rb;
    float force = 0;  // fraction of the remaining angle closed per second
    // Above 0.5, a part on a hinge turns about that hinge and so holds its angle: an arm aiming a bow.
    // Turned about its centre, the hinge takes most of each turn back and the part swings loosely about its
    // target. A float, so that animation clips can switch it.
    float aboutJoint = 0;
    engine::Ref<engine::HingeJoint2D> hinge;  // the part's own hinge, found before the first frame

    // The shorter signed turn from `current` to `target`, in -180..180 (exactly 180 turns the positive way).
    static float ShortTurn(float current, float target);

protected:
    void Start() override;
    void FixedUpdate() override;
};
