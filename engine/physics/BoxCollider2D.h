#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of `size` centred on `offset`.
class BoxCollider2D : public Collider2D {
    REFLECT_TYPE(BoxCollider2D)
public:
    Vec2 size{1, 1};

protected:
    void BuildShapes(const Mat23& toBody, ShapeSink& out) const override;
    bool ShapeChanged() const override { return !(applied_ == size); }
    void RememberShape() override { applied_ = size; }

private:
    Vec2 applied_;
};

}  // namespace engine
