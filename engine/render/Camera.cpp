/*
 * Converts between world units and canvas pixels for a view centred on the camera's transform.
 * Both point conversions go through the one matrix, so they stay exact inverses of what is drawn,
 * up to rounding.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/CanvasSize.h"

namespace engine {

REFLECT(Camera, Component) {
    t.Field("orthographicSize", &Camera::orthographicSize).Field("backgroundColor", &Camera::backgroundColor);
}

float Camera::pixelsPerUnit() const {
    // A zero or negative size has no picture; keep the conversions finite.
    return CanvasSize::kHeight * 0.5f / std::max(orthographicSize, 1e-4f);
}

Mat23 Camera::WorldToCanvas() const {
    float ppu = pixelsPerUnit();
    Vec2 eye = transform().position().xy();
    // With size 5 a unit is 360 / 5 = 72 pixels. For an eye at (2, 1), the world point (3, 1)
    // lands at (712, 360), one unit right of the middle.
    return {ppu, 0, 0, -ppu, CanvasSize::kWidth * 0.5f - eye.x * ppu, CanvasSize::kHeight * 0.5f + eye.y * ppu};
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const { return WorldToCanvas().Apply(world); }

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const { return WorldToCanvas().Inverse().Apply(screen); }

Camera* Camera::main() { return Engine::Exists() ? Engine::Get().FindObjectOfType<Camera>() : nullptr; }

}  // namespace engine
