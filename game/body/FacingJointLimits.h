#pragma once
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/render/SpriteRenderer.h"

// Keeps a part's hinge limits on the side its sprite faces: a knee or an elbow authored for one facing bends
// the other way once the figure turns round (its sprite is flipped), so the mirrored walk and attack poses
// stay inside the joint's range.
class FacingJointLimits : public engine::Component {
    REFLECT_TYPE(FacingJointLimits)

protected:
    void Start() override;
    void LateUpdate() override;

private:
    bool Flipped() const;
    bool limitsFlipped_ = false;  // whether the hinge's limits are mirrored against the authored facing
    mutable engine::Ref<engine::SpriteRenderer> sprite_;  // the part's first sprite renderer, looked up once
};
