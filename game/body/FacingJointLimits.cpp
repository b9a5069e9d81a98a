#include "game/body/FacingJointLimits.h"

#include "engine/physics/HingeJoint2D.h"
#include "engine/render/SpriteRenderer.h"

REFLECT(FacingJointLimits, engine::Component) {}

// Nothing else turns the limits, so they are still the template's when the part wakes.
void FacingJointLimits::Awake() {
    if (auto* hinge = GetComponent<engine::HingeJoint2D>()) {
        lower_ = hinge->lowerAngle;
        upper_ = hinge->upperAngle;
        authored_ = true;
    }
    Follow();
}

void FacingJointLimits::LateUpdate() { Follow(); }

void FacingJointLimits::Follow() {
    if (!authored_) return;
    bool flipped = Flipped();
    if (applied_ && flipped == appliedFlipped_) return;
    auto* hinge = GetComponent<engine::HingeJoint2D>();
    if (!hinge) return;
    applied_ = true;
    appliedFlipped_ = flipped;
    hinge->lowerAngle = flipped ? -upper_ : lower_;
    hinge->upperAngle = flipped ? -lower_ : upper_;
}

bool FacingJointLimits::Flipped() const {
    // Components are only ever appended: the first renderer stays the first until it goes.
    if (!sprite_) sprite_.Reset(GetComponent<engine::SpriteRenderer>());
    engine::SpriteRenderer* sprite = sprite_.get();
    return sprite && sprite->flipX;
}
