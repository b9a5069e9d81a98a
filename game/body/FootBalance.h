#pragma once
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/physics/Rigidbody2D.h"

// Keeps a foot level: once its tilt in the plane of the game passes `tolerance`, the physics step turns it
// level (the body is driven there, as a balance drives its part). Setting its rotation instead would move the
// body in Box2D, and every such move makes the next step search the broad phase for new pairs.
class FootBalance : public engine::Component {
    REFLECT_TYPE(FootBalance)
    // Degrees. 0 levels it every step: a foot left tilted rests on two contact points that Box2D solves one
    // after the other, which does not mirror, so a fighter and its mirror image would part ways.
    float tolerance = 0;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::Rigidbody2D> rb_;
};
