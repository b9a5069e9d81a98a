/*
 * Shifts the edge collider's points by its offset, turns them into body space and emits them as
 * one chain.
 */
#include "engine/physics/EdgeCollider2D.h"

namespace engine {

REFLECT(EdgeCollider2D, Collider2D) { t.Field("points", &EdgeCollider2D::points); }

void EdgeCollider2D::BuildShapes(const Mat23& toBody, ShapeSink& out) const {
    std::vector<Vec2> body;
    body.reserve(points.size());
    for (Vec2 p : points) body.push_back(toBody.Apply(offset + p));
    out.Chain(body);
}

}  // namespace engine
