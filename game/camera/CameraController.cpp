/*
 * Turns touch and wheel input into changes of the main camera's size and position. Touch events
 * only mark where a drag began and whether it may pan; the movement itself happens in Update.
 * There HandleZoom decides between the two gestures: with both fingers down it pinches, otherwise
 * it passes control to HandlePan. Both share touchStartPos, the world point a pan is measured
 * from.
 */
#include "game/camera/CameraController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/battle/BattleController.h"
#include "game/input/TouchEventManager.h"

using engine::Vec2;
using engine::Vec3;

REFLECT(CameraController, engine::Component) {
    t.Field("panSpeed", &CameraController::panSpeed)
        .Field("zoomSpeed", &CameraController::zoomSpeed)
        .Field("minZoom", &CameraController::minZoom)
        .Field("maxZoom", &CameraController::maxZoom)
        .Field("minX", &CameraController::minX)
        .Field("maxX", &CameraController::maxX)
        .Field("minY", &CameraController::minY)
        .Field("maxY", &CameraController::maxY)
        .Field("wheelStep", &CameraController::wheelStep);
    t.Method("Setdefault", &CameraController::Setdefault);
}

void CameraController::Start() {
    if (TouchEventManager* touch = TouchEventManager::Instance()) {
        touch->FirstPointDown.Subscribe(this, [this](Vec2 p) { OnTouchDown(p); });
        touch->FirstPointUp.Subscribe(this, [this](Vec2 p) { OnTouchUp(p); });
    }
    // An endless-war camera keeps the placement its scene gives it.
    auto* battle = engine::Engine::Get().FindObjectOfType<BattleController>();
    // A scene without a battle controller also gets the default framing.
    if (!battle || !battle->endlessMode) Setdefault();
}

void CameraController::Update() {
    HandleZoom();
    HandleWheel();
}

void CameraController::HandleWheel() {
    float notches = engine::Input::mouseScrollDelta();
    engine::Camera* cam = engine::Camera::main();
    if (notches == 0 || !cam) return;
    // Scrolling by a positive amount shrinks the view, which zooms in: at size 3 with a step of
    // 0.8, one notch gives 2.2.
    cam->orthographicSize = std::clamp(cam->orthographicSize - notches * wheelStep, minZoom, maxZoom);
}

void CameraController::Setdefault() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    cam->orthographicSize = kDefaultSize;
    cam->transform().SetPosition(kDefaultPosition);
}

void CameraController::HandleZoom() {
    TouchEventManager* touch = TouchEventManager::Instance();
    engine::Camera* cam = engine::Camera::main();
    if (!touch || !cam) return;
    if (!(touch->firstPointIsTouchDown && touch->secondPointIsTouchDown)) {
        HandlePan();
        return;
    }
    // The frame in which the second finger lands only records the starting distance and position.
    // Without it the first zoom step would be measured against values left from an earlier pinch.
    if (engine::Input::touchCount() >= 2 && engine::Input::GetTouch(1).phase == engine::TouchPhase::Began) {
        initialZoom = Vec2::Distance(touch->firstPointPosition, touch->secondPointPosition);
        lastPos = touch->secondPointPosition;
        return;
    }
    if ((touch->secondPointPosition - lastPos).SqrLength() < 1e-10f) return;  // only a moving second finger zooms
    float dt = engine::Time::unscaledDeltaTime;  // the view answers in real time, paused or at any speed
    float d = Vec2::Distance(touch->firstPointPosition, touch->secondPointPosition);
    float size = cam->orthographicSize;
    // Spreading the fingers shrinks the size. With size 4, 10 more units of distance, zoomSpeed 1
    // and dt 0.02, the target is 3.8; the next line covers 5 * 0.02 = 0.1 of the way, giving 3.98.
    // The cap of 1 there keeps a long frame from overshooting the target.
    float target = std::clamp(size - (d - initialZoom) * zoomSpeed * dt, minZoom, maxZoom);
    cam->orthographicSize = size + (target - size) * std::min(1.0f, 5 * dt);
    // The distance is stored again after each step, so the next one sees only the change since
    // this one.
    initialZoom = d;
    lastPos = touch->secondPointPosition;
    // Moves the pan's anchor along with the pinch, so that lifting the second finger doesn't make
    // the view jump back towards the old anchor.
    touchStartPos = touch->firstPointInWorldPoint();
}

void CameraController::HandlePan() {
    TouchEventManager* touch = TouchEventManager::Instance();
    engine::Camera* cam = engine::Camera::main();
    if (!touch || !cam) return;
    // isTouching is set only by a touch that began on empty battlefield, so a drag begun on a body
    // or the interface never pans, wherever it moves later.
    if (!touch->firstPointIsTouchDown || touch->firstPointInFreePoint || !isTouching || touch->secondPointIsTouchDown)
        return;
    Vec3 p = touch->firstPointInWorldPoint();
    // The view moves against the finger by a share of its distance from the anchor: with panSpeed
    // 2 and dt 0.02 that share is 0.04, so a gap of 5 units moves the camera 0.2. The anchor is
    // not moved here.
    Vec3 pos = cam->transform().position() + (touchStartPos - p) * (panSpeed * engine::Time::unscaledDeltaTime);
    cam->transform().SetPosition({std::clamp(pos.x, minX, maxX), std::clamp(pos.y, minY, maxY), -10});
}

void CameraController::OnTouchDown(Vec2) {
    TouchEventManager* touch = TouchEventManager::Instance();
    if (!touch) return;
    // Returning here leaves isTouching false for the rest of this touch.
    if (isClickedToObject(touch->firstPointPosition) || TouchEventManager::IsPointerOverUIElement()) return;
    touchStartPos = touch->firstPointInWorldPoint();
    isTouching = true;
}

void CameraController::OnTouchUp(Vec2) { isTouching = false; }

// The camera looks straight along the depth axis, so a ray along its forward has no length in the
// plane: ask what lies at the touched world point instead.
bool CameraController::isClickedToObject(Vec2 pos) const {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    Vec2 world = cam->ScreenToWorldPoint(pos);
    // The small radius stands in for a point. The rigid body must sit on the collider's own
    // object; one on a parent doesn't count.
    for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(world, 0.01f))
        if (c->gameObject().GetComponent<engine::Rigidbody2D>()) return true;
    return false;
}
