#pragma once
#include <cstddef>

namespace engine {

class PhysicsWorld;

// What a long run watches for in the physics world: bodies whose pose or velocity is no longer a finite
// number, and bodies that left the arena (fell through the ground or flew off past any camera).
struct WorldCheck {
    static constexpr float kArenaHalfWidth = 1000;
    static constexpr float kArenaTop = 1000;
    static constexpr float kArenaBottom = -100;  // well below the ground line at y = 0

    size_t nonFinite = 0;
    size_t escaped = 0;
    float escapedX = 0, escapedY = 0;  // where the first escaped body was, to find it again

    static WorldCheck Of(PhysicsWorld& physics);
};

}  // namespace engine
