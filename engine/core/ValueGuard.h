#pragma once
#include "engine/core/Math.h"

namespace engine {

// Setters refuse what no body may hold: NaN, infinities and magnitudes past kMaxMagnitude (far beyond any
// battlefield; the physics engine aborts on what they turn into). A refused value leaves the old one in
// place; the first refusal of each setter is logged.
class ValueGuard {
public:
    static constexpr float kMaxMagnitude = 1e6f;
    // Forces and torques of heavy bodies run larger; only what breaks arithmetic is refused there.
    static constexpr float kMaxForce = 1e15f;
    static bool Ok(const char* setter, float v, float limit = kMaxMagnitude);
    static bool Ok(const char* setter, Vec2 v, float limit = kMaxMagnitude);
    static bool Ok(const char* setter, Vec3 v, float limit = kMaxMagnitude);
};

}  // namespace engine
