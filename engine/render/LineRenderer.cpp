/*
 * Draws its points as one polyline, first moving them into the world when they are local to the
 * object.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"

namespace engine {

REFLECT(LineRenderer, Drawable) {
    t.Field("points", &LineRenderer::points)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("width", &LineRenderer::width)
        .Field("color", &LineRenderer::color);
}

void LineRenderer::DrawTo(DrawContext& ctx) const {
    if (useWorldSpace) {
        ctx.DrawPolyline(points, width, color);
        return;
    }
    Mat23 m = ctx.Pose(transform());
    std::vector<Vec2> world;
    world.reserve(points.size());
    // Only the points pass through the matrix. The width stays in world units, so scaling the
    // object does not thicken the line.
    for (Vec2 p : points) world.push_back(m.Apply(p));
    ctx.DrawPolyline(world, width, color);
}

}  // namespace engine
