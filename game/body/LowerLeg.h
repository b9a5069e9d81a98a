#pragma once
#include "game/body/LimbPath.h"

// A lower leg: it deals no contact damage and ignores kill zones; a hard landing makes a sound.
class LowerLeg : public LimbPath {
    REFLECT_TYPE(LowerLeg)
    // Relative speed above which landing on the ground is heard.
    static constexpr float kLandingSpeed = 9.0f;

protected:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};
