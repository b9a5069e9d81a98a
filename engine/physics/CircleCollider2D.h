#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle of `radius` centred on `offset`; under non-uniform scale it takes the larger stretch.
class CircleCollider2D : public Collider2D {
    REFLECT_TYPE(CircleCollider2D)
public:
    float radius = 0.5f;

protected:
    void BuildShapes(const Mat23& toBody, ShapeSink& out) const override;
    bool ShapeChanged() const override { return applied_ != radius; }
    void RememberShape() override { applied_ = radius; }

private:
    float applied_ = 0;
};

}  // namespace engine
