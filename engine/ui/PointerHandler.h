#pragma once
#include "engine/core/Math.h"

namespace engine {

// What the event system can tell a UI component about a pointer (touch or mouse), in canvas pixels.
// A press goes to the nearest component at or above the hit object that wants presses, a drag to the
// nearest one that wants drags; they may differ (a button inside a scroll list).
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool WantsPress() const { return false; }
    virtual bool WantsDrag() const { return false; }

    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}
    virtual void OnPointerDown(Vec2 /*point*/) {}
    // Also sent when a drag takes the pointer away from the pressed component.
    virtual void OnPointerUp(Vec2 /*point*/) {}
    // Press and release over the same component.
    virtual void OnPointerClick(Vec2 /*point*/) {}
    virtual void OnBeginDrag(Vec2 /*point*/) {}
    virtual void OnDrag(Vec2 /*point*/) {}
    virtual void OnEndDrag(Vec2 /*point*/) {}
};

}  // namespace engine
