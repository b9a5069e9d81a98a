/*
 * Pushes and turns the object's Rigidbody2D at each fixed step, adding a world-space force to one
 * given in the body's axes. At 90 degrees a relativeForce of (1, 0) acts as (0, 1). Without a body
 * nothing happens.
 */
#include "engine/physics/ConstantForce2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

REFLECT(ConstantForce2D, Component) {
    t.Field("force", &ConstantForce2D::force)
        .Field("relativeForce", &ConstantForce2D::relativeForce)
        .Field("torque", &ConstantForce2D::torque);
}

void ConstantForce2D::FixedUpdate() {
    Rigidbody2D* rb = GetComponent<Rigidbody2D>();
    if (!rb) return;
    float a = rb->rotation() * kDeg2Rad, c = std::cos(a), s = std::sin(a);
    Vec2 relative{relativeForce.x * c - relativeForce.y * s, relativeForce.x * s + relativeForce.y * c};
    // A zero push would still wake a sleeping body.
    if (Vec2 f = force + relative; f.SqrLength() > 0) rb->AddForce(f);
    if (torque != 0) rb->AddTorque(torque);
}

}  // namespace engine
