#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Reflection.h"

namespace engine {

// Pushes the Rigidbody2D on its object every fixed step: `force` in world space, `relativeForce` in the
// body's own axes, and `torque`. Animators key these fields to make ragdolls walk.
class ConstantForce2D : public Component {
    REFLECT_TYPE(ConstantForce2D)
public:
    Vec2 force;
    Vec2 relativeForce;
    float torque = 0;

    void FixedUpdate() override;
};

}  // namespace engine
