#pragma once
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/physics/Collision2D.h"

// Stops the parts of one figure from colliding with each other, and lets "Player" objects pass after one touch.
class IgnoreCollision : public engine::Component {
    REFLECT_TYPE(IgnoreCollision)

protected:
    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};
