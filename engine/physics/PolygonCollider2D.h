#pragma once
#include <vector>
#include "engine/physics/Collider2D.h"

namespace engine {

// A polygon outline; more than 8 points are split into a fan of triangles from the first point.
class PolygonCollider2D : public Collider2D {
    REFLECT_TYPE(PolygonCollider2D)
public:
    // Outline in local space; a convex one of up to 8 points is one fixture.
    std::vector<Vec2> points;

protected:
    void BuildShapes(const Mat23& toBody, ShapeSink& out) const override;
    bool ShapeChanged() const override { return applied_ != points; }
    void RememberShape() override { applied_ = points; }

private:
    std::vector<Vec2> applied_;
};

}  // namespace engine
