#include "engine/physics/CapsuleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

REFLECT(CapsuleCollider2D, Collider2D) {
    t.Field("size", &CapsuleCollider2D::size).Field("direction", &CapsuleCollider2D::direction);
}

void CapsuleCollider2D::BuildShapes(const Mat23& toBody, ShapeSink& out) const {
    // Work in body space so that a stretched capsule stays a capsule.
    Vec2 across{toBody.a, toBody.b}, along{toBody.c, toBody.d};
    float width = std::fabs(size.x), length = std::fabs(size.y);
    if (direction == CapsuleDirection2D::Horizontal) {
        std::swap(across, along);
        std::swap(width, length);
    }
    float radius = width * 0.5f * across.Length();
    float half = std::max(length * 0.5f * along.Length() - radius, 0.0f);
    Vec2 centre = toBody.Apply(offset), u = along.Normalized(), r = across.Normalized();
    if (half <= 1e-4f) {
        out.Circle(centre, radius);
        return;
    }
    // One fixture: each round end becomes a trapezoid of the same length and nearly the same area.
    const float slant = radius * 0.57735f;  // tan(30 deg)
    Vec2 top = centre + u * half, bottom = centre - u * half;
    out.Polygon({bottom - r * radius, bottom - u * radius - r * slant, bottom - u * radius + r * slant,
                 bottom + r * radius, top + r * radius, top + u * radius + r * slant, top + u * radius - r * slant,
                 top - r * radius});
}

}  // namespace engine
