#include "game/body/FacingJointLimits.h"

#include <utility>

#include "engine/physics/HingeJoint2D.h"
#include "engine/render/SpriteRenderer.h"

REFLECT(FacingJointLimits, engine::Component) {}

// The authored limits belong to the facing the part has when it starts.
void FacingJointLimits::Start() { limitsFlipped_ = Flipped(); }

void FacingJointLimits::LateUpdate() {
    if (Flipped() == limitsFlipped_) return;
    limitsFlipped_ = !limitsFlipped_;
    auto* hinge = GetComponent<engine::HingeJoint2D>();
    if (!hinge) return;
    float lower = hinge->lowerAngle;
    hinge->lowerAngle = -hinge->upperAngle;
    hinge->upperAngle = -lower;
}

bool FacingJointLimits::Flipped() const {
    // Components are only ever appended: the first renderer stays the first until it goes.
    if (!sprite_) sprite_.Reset(GetComponent<engine::SpriteRenderer>());
    engine::SpriteRenderer* sprite = sprite_.get();
    return sprite && sprite->flipX;
}
