/*
 * Turns the engine's raw touches into events for a first and a second point, and recognises a
 * quick tap of the first. Update adds to the hold time, polls touch 0 and then touch 1, and lastly
 * plays a replay's taps. The polls raise the down and up events; the manager's own handlers on
 * those events keep the hold and click state, and raise the single click. One instance serves all
 * callers.
 */
#include "game/input/TouchEventManager.h"

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/replay/ReplayTrack.h"

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

REFLECT(TouchEventManager, engine::Component) {
    t.Field("singleClickDuration", &TouchEventManager::singleClickDuration);
}

void TouchEventManager::Awake() {
    // The first instance to wake stays; a later one destroys its object without subscribing any
    // handlers.
    if (!instance_) {
        instance_ = this;
        Initialize();
    } else if (instance_.get() != this) {
        engine::Destroy(&gameObject());
    }
}

// The manager's own handlers subscribe first, so they run before every other listener.
void TouchEventManager::Initialize() {
    FirstPointDown.Subscribe(this, [this](Vec2 p) { OnFirstPointDown(p); });
    FirstPointUp.Subscribe(this, [this](Vec2 p) { OnFirstPointUp(p); });
    SecondPointDown.Subscribe(this, [this](Vec2 p) { OnSecondPointDown(p); });
    SecondPointUp.Subscribe(this, [this](Vec2 p) { OnSecondPointUp(p); });
    OnFirstPointSingleClicked.Subscribe(this, [this](Vec2 p) { OnFirstPointSingleClick(p); });
}

void TouchEventManager::Update() {
    // A tap is as quick as the finger was, whatever the game's speed (or a pause).
    if (firstPointHolding) singleClickDeltaTime += engine::Time::unscaledDeltaTime;
    int count = Input::touchCount();
    // The first touch goes before the second, so when both begin in one frame the second press
    // still cancels the tap that the first has just started.
    PollFirstTouch(count);
    PollSecondTouch(count);
    // A replay's taps land where the player's did: in this turn of the frame.
    ReplayTrack::PlayTaps();
}

void TouchEventManager::PollFirstTouch(int count) {
    // With no touches the position and flag are only cleared; the up event comes from the Ended
    // phase alone.
    if (count < 1) {
        firstPointPosition = {};
        firstPointIsTouchDown = false;
        return;
    }
    engine::Touch t = Input::GetTouch(0);
    firstPointPosition = t.position;
    if (t.phase == TouchPhase::Began) {
        // Raised before the flag is set, so listeners still see firstPointIsTouchDown as false
        // during the press, and as true during the lift.
        FirstPointDown.Invoke(t.position);
        firstPointIsTouchDown = true;
    } else if (t.phase == TouchPhase::Ended) {
        // After a pinch the lifting finger is reported as touch 0: close the second point first.
        if (secondHolding && count <= 1) {
            SecondPointUp.Invoke(t.position);
            secondPointIsTouchDown = false;
        }
        FirstPointUp.Invoke(t.position);
        firstPointIsTouchDown = false;
    }
}

void TouchEventManager::PollSecondTouch(int count) {
    if (count < 2) {
        secondPointPosition = {};
        secondPointIsTouchDown = false;
        return;
    }
    engine::Touch t = Input::GetTouch(1);
    secondPointPosition = t.position;
    if (t.phase == TouchPhase::Began) {
        SecondPointDown.Invoke(t.position);
        secondPointIsTouchDown = true;
        secondHolding = true;
    } else if (t.phase == TouchPhase::Ended) {
        SecondPointUp.Invoke(t.position);
        secondPointIsTouchDown = false;
    }
}

void TouchEventManager::OnFirstPointDown(Vec2) {
    // Judged at the press: a touch that starts on the interface is no click on the world, even if
    // it slides off before it lifts.
    clickDownOnUIElement = IsPointerOverUIElement();
    firstPointHolding = true;
    firstPointInFreePoint = IsPointerOverUIElement();
}

void TouchEventManager::OnFirstPointUp(Vec2 pos) {
    // A tap must still be held, be short enough and have begun off the interface. The press's own
    // frame adds no time, as holding is set after Update's sum: a lift five frames later at 0.02 s
    // each measures 0.1 s. The click is raised inside this handler, so its listeners run before
    // the other listeners of FirstPointUp.
    if (firstPointHolding && singleClickDeltaTime <= singleClickDuration && !clickDownOnUIElement)
        OnFirstPointSingleClicked.Invoke(pos);
    firstPointHolding = false;
    firstPointInFreePoint = false;
    // Cleared at every lift, click or not, so that the next press counts from zero.
    singleClickDeltaTime = 0;
}

void TouchEventManager::OnSecondPointDown(Vec2 pos) {
    std::ostringstream line;
    line << "OnSecondPointDown (" << pos.x << ", " << pos.y << ")";
    engine::Log::Warning(line.str());
    // A second finger makes the gesture something other than a tap: the time stops growing and the
    // first finger's lift raises no click.
    firstPointHolding = false;
}

namespace {
Vec3 ToWorld(Vec2 screen) {
    engine::Camera* cam = engine::Camera::main();
    // Without a main camera the result is the world's origin, which callers cannot tell from a
    // real point there.
    if (!cam) return {};
    Vec2 w = cam->ScreenToWorldPoint(screen);
    return {w.x, w.y, 0};
}
}  // namespace

Vec3 TouchEventManager::firstPointInWorldPoint() const { return ToWorld(firstPointPosition); }
Vec3 TouchEventManager::secondPointInWorldPoint() const { return ToWorld(secondPointPosition); }

Vec2 TouchEventManager::PointerPosition() {
    // The mouse stands in when nothing touches the screen.
    return Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition();
}

bool TouchEventManager::IsPointerOverUIElement() { return IsOverUIElement(PointerPosition()); }

bool TouchEventManager::IsOverUIElement(Vec2 screenPos) {
    for (const engine::RaycastResult& hit : engine::EventSystem::RaycastAll(screenPos)) {
        // Hits outside the UI layer are passed over, so an object of the world in front does not
        // hide the interface.
        if (!hit.gameObject || hit.gameObject->layer() != engine::Layers::kUI) continue;
        auto* image = hit.gameObject->GetComponent<engine::Image>();
        // The first hit on the UI layer decides, and later ones are not looked at: an image
        // answers with its raycastTarget, and an object without an image counts as interface.
        return image ? image->raycastTarget : true;
    }
    return false;
}
