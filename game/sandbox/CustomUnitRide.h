#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"

// On the ride a player's own unit was made seated on: the two are one placement, so a rider taken off the
// field (undo, a right click, Reset) takes its ride along instead of leaving a riderless horse behind.
class CustomUnitRide : public engine::Component {
    REFLECT_TYPE(CustomUnitRide)
    engine::Ref<engine::GameObject> rider;

protected:
    void Update() override;
};
