#pragma once
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/render/SpriteRenderer.h"

// Keeps a part's hinge limits on the side its sprite faces. Limits are authored for a figure facing +x (its
// sprite unflipped); while the sprite is flipped the hinge holds their mirror image, so a knee or an elbow
// bends the same way relative to the figure whichever way it faces and whichever team it fights for. The
// limits follow the sprite's flip as it is now, never a remembered one: a figure's sprites may be flipped
// for its side before this part starts.
class FacingJointLimits : public engine::Component {
    REFLECT_TYPE(FacingJointLimits)
    // Puts the hinge's limits on the sprite's present side at once: a figure turned between two physics
    // steps (or given its side as it is placed) must not take a step with the other facing's limits.
    void Follow();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    bool Flipped() const;
    float lower_ = 0, upper_ = 0;  // the authored limits, for the unflipped facing
    bool authored_ = false;  // the authored limits have been read
    bool applied_ = false;
    bool appliedFlipped_ = false;  // the facing whose limits the hinge holds
    mutable engine::Ref<engine::SpriteRenderer> sprite_;  // the part's first sprite renderer, looked up once
};
