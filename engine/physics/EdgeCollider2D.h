#pragma once
#include <vector>
#include "engine/physics/Collider2D.h"

namespace engine {

// An open line of segments through `points` (local space); it has no inside.
class EdgeCollider2D : public Collider2D {
    REFLECT_TYPE(EdgeCollider2D)
public:
    std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};

protected:
    void BuildShapes(const Mat23& toBody, ShapeSink& out) const override;
    bool ShapeChanged() const override { return applied_ != points; }
    void RememberShape() override { applied_ = points; }

private:
    std::vector<Vec2> applied_;
};

}  // namespace engine
