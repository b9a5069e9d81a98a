#pragma once
#include "engine/core/Math.h"

namespace engine {

// An axis-aligned rectangle in canvas pixels: top-left corner and size, y growing downwards.
struct UIRect {
    float x = 0, y = 0, w = 0, h = 0;

    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + w, y + h}; }
    constexpr Vec2 size() const { return {w, h}; }
    // Edges count as inside, so two touching buttons never leave a gap a tap could fall through.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr bool operator==(const UIRect&) const = default;
};

}  // namespace engine
