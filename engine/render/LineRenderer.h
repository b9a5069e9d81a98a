#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

namespace engine {

// A polyline of two or more points, in world space or in its object's local space.
class LineRenderer : public Drawable {
    REFLECT_TYPE(LineRenderer)

    std::vector<Vec2> points;
    bool useWorldSpace = true;
    float width = 0.1f;  // world units
    Color color{};

    void SetPositions(std::vector<Vec2> p) { points = std::move(p); }
    void DrawTo(DrawContext& ctx) const override;
};

}  // namespace engine
