#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Reflection.h"

namespace engine {
class Camera;
}

// Pans the battle camera with one finger dragged on empty battlefield and zooms it with a pinch.
class CameraController : public engine::Component {
    REFLECT_TYPE(CameraController)
    float panSpeed = 2;
    float zoomSpeed = 1;
    float minZoom = 1;
    float maxZoom = 5;
    float minX = -35, maxX = 35;
    float minY = -10, maxY = 10;

    // The default framing: 18 units high around (0.6, 4.5).
    void Setdefault();
    void OnTouchDown(engine::Vec2 pos);
    void OnTouchUp(engine::Vec2 pos);
    // Whether the touch at this screen point starts on a body (a collider whose object has a rigid body).
    bool isClickedToObject(engine::Vec2 pos) const;
    void HandleZoom();
    void HandlePan();
    // Desktop: the mouse wheel zooms within the same limits as a pinch.
    void HandleWheel();
    float wheelStep = 0.8f;  // world units of size per wheel notch

    static constexpr float kDefaultSize = 9;
    static constexpr engine::Vec3 kDefaultPosition{0.6f, 4.5f, -10};

protected:
    void Start() override;
    void Update() override;

private:
    engine::Vec3 touchStartPos{};
    float initialZoom = 0;
    bool isTouching = false;
    engine::Vec2 lastPos{};
};
