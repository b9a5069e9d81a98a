/*
 * Moves the main camera by the gap between the world point where a drag began and the one now
 * under the pointer. StartTouch must run before Drag, since it stores the anchor that later Drag
 * calls measure from; without it they would use the previous drag's anchor or the origin.
 */
#include "game/camera/CameraDrag.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "game/input/TouchEventManager.h"

REFLECT(CameraDrag, engine::Component) {
    t.Field("cameraMoveSpeed", &CameraDrag::cameraMoveSpeed)
        .Field("minX", &CameraDrag::minX)
        .Field("maxX", &CameraDrag::maxX)
        .Field("minY", &CameraDrag::minY)
        .Field("maxY", &CameraDrag::maxY)
        .Field("zoomOutMin", &CameraDrag::zoomOutMin)
        .Field("zoomOutMax", &CameraDrag::zoomOutMax)
        .Field("zoomSpeed", &CameraDrag::zoomSpeed);
    t.Method("StartTouch", &CameraDrag::StartTouch).Method("Drag", &CameraDrag::Drag);
}

void CameraDrag::StartTouch() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    touchStart = engine::Vec3(cam->ScreenToWorldPoint(TouchEventManager::PointerPosition()));
}

void CameraDrag::Drag() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    engine::Vec2 p = cam->ScreenToWorldPoint(TouchEventManager::PointerPosition());
    engine::Vec3 c = cam->transform().position();
    // The camera moves opposite to the pointer. An anchor at x 4, a pointer at x 2 and speed 0.5
    // shift it by +1, then the limits apply; depth is kept.
    cam->transform().SetPosition({std::clamp(c.x + (touchStart.x - p.x) * cameraMoveSpeed, minX, maxX),
                                  std::clamp(c.y + (touchStart.y - p.y) * cameraMoveSpeed, minY, maxY), c.z});
}
