#pragma once
#include "game/machine/Hazard.h"

// A bomb that goes off at its first contact: narrow when that contact is a body part (it hurts what it
// struck and the parts right beside it, pushed away from the strike), wide when it is anything else (every
// part within 5 units, pushed down). It is removed only at the end of the frame, so a further contact in
// that frame (a bomb that struck a fighter and the ground in one step) sets off the other blast as well;
// each blast runs at most once, however many contacts the step brings.
class Bom : public Hazard {
    REFLECT_TYPE(Bom)
    engine::AssetRef<engine::Template> fx;

    void TakeDamage(const engine::Collision2D& collision) override;
    bool spent() const override { return triggered() || wideDone_; }

    static constexpr float kNarrowRadius = 1, kWideRadius = 5;
    static constexpr float kPush = 200;

protected:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    void WideBlast();
    bool wideDone_ = false;
};
