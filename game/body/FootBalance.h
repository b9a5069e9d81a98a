#pragma once
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"

// Keeps a foot level: its tilt in the plane of the game is reset before every physics step.
class FootBalance : public engine::Component {
    REFLECT_TYPE(FootBalance)

protected:
    void FixedUpdate() override;
};
