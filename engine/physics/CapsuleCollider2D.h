#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

// A capsule filling `size`: two circles joined by a box, standing up (Vertical) or lying down.
class CapsuleCollider2D : public Collider2D {
    REFLECT_TYPE(CapsuleCollider2D)
public:
    Vec2 size{0.5f, 1};
    CapsuleDirection2D direction = CapsuleDirection2D::Vertical;

protected:
    void BuildShapes(const Mat23& toBody, ShapeSink& out) const override;
    bool ShapeChanged() const override { return !(appliedSize_ == size) || appliedDirection_ != direction; }
    void RememberShape() override {
        appliedSize_ = size;
        appliedDirection_ = direction;
    }

private:
    Vec2 appliedSize_;
    CapsuleDirection2D appliedDirection_ = CapsuleDirection2D::Vertical;
};

}  // namespace engine

REFLECT_ENUM(engine::CapsuleDirection2D, "Vertical", "Horizontal");
