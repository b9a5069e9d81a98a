/*
 * Emits one circle: the matrix moves its centre, while a single factor scales the radius, since
 * Box2D has no ellipses.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

namespace engine {

REFLECT(CircleCollider2D, Collider2D) { t.Field("radius", &CircleCollider2D::radius); }

void CircleCollider2D::BuildShapes(const Mat23& toBody, ShapeSink& out) const {
    out.Circle(toBody.Apply(offset), std::fabs(radius) * RadiusScale(toBody));
}

}  // namespace engine
