#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Reflection.h"

namespace engine {

// Orthographic view of the world, centred on its transform's position.
class Camera : public Component {
    REFLECT_TYPE(Camera)

    float orthographicSize = 5;  // half the visible height, world units
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

    // Canvas pixels covered by one world unit at this zoom.
    float pixelsPerUnit() const;
    // Canvas pixels (y down) to world units (y up) and back.
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec2 world) const;
    // World to canvas as one matrix (used by the renderer for every drawable).
    Mat23 WorldToCanvas() const;

    // The first active camera in a scene search; null when the scene has none.
    static Camera* main();
};

}  // namespace engine
