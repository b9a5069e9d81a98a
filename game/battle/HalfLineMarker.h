#pragma once
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/render/LineRenderer.h"

// The thin line between the blue and the red half, shown while the armies are placed and hidden in the fight.
class HalfLineMarker : public engine::Component {
    REFLECT_TYPE(HalfLineMarker)
    engine::Ref<engine::LineRenderer> line;

protected:
    void Update() override;
};
