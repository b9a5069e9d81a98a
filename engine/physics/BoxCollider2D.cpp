/*
 * Maps the four corners of a centred rectangle one by one into body space, so rotation, scale and
 * mirroring all reach the outline.
 */
#include "engine/physics/BoxCollider2D.h"

namespace engine {

REFLECT(BoxCollider2D, Collider2D) { t.Field("size", &BoxCollider2D::size); }

void BoxCollider2D::BuildShapes(const Mat23& toBody, ShapeSink& out) const {
    Vec2 h = size * 0.5f;
    out.Polygon({toBody.Apply(offset + Vec2{-h.x, -h.y}), toBody.Apply(offset + Vec2{h.x, -h.y}),
                 toBody.Apply(offset + Vec2{h.x, h.y}), toBody.Apply(offset + Vec2{-h.x, h.y})});
}

}  // namespace engine
