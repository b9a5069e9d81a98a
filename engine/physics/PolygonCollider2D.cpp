/*
 * Carries the polygon's local outline into body space for the shape sink.
 */
#include "engine/physics/PolygonCollider2D.h"

namespace engine {

REFLECT(PolygonCollider2D, Collider2D) { t.Field("points", &PolygonCollider2D::points); }

void PolygonCollider2D::BuildShapes(const Mat23& toBody, ShapeSink& out) const {
    std::vector<Vec2> body;
    body.reserve(points.size());
    // The offset is added first, so toBody rotates and scales it too.
    for (Vec2 p : points) body.push_back(toBody.Apply(offset + p));
    out.Polygon(body);
}

}  // namespace engine
