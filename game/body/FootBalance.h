#pragma once
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"

// Keeps a foot level: once its tilt in the plane of the game passes `tolerance`, it is set level again before
// the physics step. Setting it moves the foot's body in Box2D, and every such move makes the next step look
// for new pairs in the broad phase, so a foot that is level enough is left alone.
class FootBalance : public engine::Component {
    REFLECT_TYPE(FootBalance)
    float tolerance = 1;  // degrees

protected:
    void FixedUpdate() override;
};
