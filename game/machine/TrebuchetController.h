#pragma once
#include "engine/anim/Animator.h"
#include "game/machine/WheeledMachine.h"

// A counterweight thrower: a shot starts its throwing animation, and the boulder leaves when the animation
// reaches its release frame.
class TrebuchetController : public WheeledMachine {
    REFLECT_TYPE(TrebuchetController)

    void Shoot() override;
    // Called by the throwing animation at its release frame.
    void TrebuchetShot();
    engine::Animator* animator() const { return canim.get(); }

    static constexpr float kLifetime = 3.0f;

protected:
    void Start() override;
    Drive DriveSettings() const override { return {100, 10000, true}; }

private:
    engine::Ref<engine::Animator> canim;
};
