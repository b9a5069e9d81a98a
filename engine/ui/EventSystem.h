#pragma once
#include <map>
#include <vector>

#include "engine/core/InstalledSystem.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"

namespace engine {

class Engine;
class Canvas;
class Component;
class GameObject;
class Graphic;

// One graphic under a point. Valid until the scene changes; do not keep it across frames.
struct RaycastResult {
    const Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    const Canvas* canvas = nullptr;
};

// Hit-tests the UI and turns pointer events into presses, clicks and drags for buttons, sliders and
// scroll lists. Each frame, after the fixed steps and before Update (the BeforeUpdate hook), it reads
// touch 0 from Input, so a click's effects are seen by that frame's Update of every component.
class EventSystem : public InstalledSystem<EventSystem> {
public:
    explicit EventSystem(Engine& engine);

    // Every tap-target graphic under the point on objects of the "UI" layer, topmost first: later in
    // drawing order is on top, a higher canvas sorting order above a lower. Graphics under a canvas
    // group that lets taps through are skipped.
    static std::vector<RaycastResult> RaycastAll(Vec2 canvasPoint);
    static bool IsPointerOverUI(Vec2 canvasPoint) { return !RaycastAll(canvasPoint).empty(); }

    // Feeds one pointer event (what the frame hook does with touch 0); tests call it directly.
    void ProcessPointer(int pointerId, Vec2 point, TouchPhase phase);
    // Pointers pressed on this component right now.
    bool IsPressing(const Component& c) const;

    // Canvas pixels a pointer must travel before a press becomes a drag.
    float dragThreshold = 10;

    void BeforeUpdate() override;

private:
    struct Pointer {
        Vec2 pressPosition;
        Ref<Component> press;  // gets down, up and click
        Ref<Component> drag;   // gets the drag once the pointer has travelled
        Ref<Component> hover;  // gets enter and exit
        bool down = false;     // a hovering pointer (moved, never pressed) only enters and exits
        bool dragging = false;
    };
    void Press(int id, Vec2 point);
    void Move(Pointer& p, Vec2 point);
    void Release(int id, Vec2 point, bool click);
    void Hover(Pointer& p, Component* now);
    std::map<int, Pointer> pointers_;
    bool inputTouchDown_ = false;  // the frame hook pressed pointer 0 from Input's touch 0
};

}  // namespace engine
