/*
 * Finds the topmost graphic under a pointer, picks the components above it that take presses and
 * drags, and sends them pointer callbacks. State is kept per pointer id: Press fills the record,
 * Move updates hover and may turn the press into a drag, Release removes the record and may click.
 * BeforeUpdate drives this from touch 0, and ProcessPointer is the common entry for all ids.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
namespace {
constexpr int kFrameHookPointer = 0;  // the pointer id the frame hook drives (touch 0)

PointerHandler* HandlerOf(Component* c) { return c ? dynamic_cast<PointerHandler*>(c) : nullptr; }

// Nearest live component at or above the object that takes presses (or drags).
Component* HandlerAbove(GameObject* go, bool drag) {
    // A null object skips the loop and yields null, which is how a press on empty space ends up
    // without a handler.
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject().components()) {
            PointerHandler* h = HandlerOf(c.get());
            if (h && c->isActiveAndEnabled() && (drag ? h->WantsDrag() : h->WantsPress())) return c.get();
        }
    return nullptr;
}

Component* PressHandlerAt(Vec2 point) {
    auto hits = EventSystem::RaycastAll(point);
    // Only the topmost graphic counts: if nothing at or above it takes presses, it still shields
    // the buttons drawn beneath it.
    return hits.empty() ? nullptr : HandlerAbove(hits.front().gameObject, false);
}
}  // namespace

EventSystem::EventSystem(Engine& engine) : InstalledSystem(engine) {}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 point) {
    std::vector<RaycastResult> hits;
    if (!Engine::Exists()) return hits;
    for (const Canvas* canvas : Canvas::InDrawingOrder())
        canvas->ForEachGraphic([&](const Canvas::Visit& v) {
            const Graphic& g = v.graphic;
            if (g.raycastTarget && v.groups.blocksRaycasts && g.gameObject().layer() == Layers::kUI &&
                v.placement.rect.Contains(point))
                hits.push_back({&g, &g.gameObject(), canvas});
        });
    std::reverse(hits.begin(), hits.end());  // drawn last = on top
    return hits;
}

bool EventSystem::IsPressing(const Component& c) const {
    for (auto& [id, p] : pointers_)
        if (p.down && p.press.get() == &c) return true;
    return false;
}

void EventSystem::ProcessPointer(int id, Vec2 point, TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: Press(id, point); break;
        case TouchPhase::Moved:
        // The lookup creates a record for an unknown id, so a pointer that was never pressed is
        // tracked for hover too.
        case TouchPhase::Stationary: Move(pointers_[id], point); break;
        case TouchPhase::Ended: Release(id, point, true); break;
        case TouchPhase::Canceled: Release(id, point, false); break;
    }
}

void EventSystem::Press(int id, Vec2 point) {
    if (pointers_.count(id) && pointers_[id].down) Release(id, point, false);  // a lost release: never a click
    auto hits = RaycastAll(point);
    GameObject* top = hits.empty() ? nullptr : hits.front().gameObject;
    Pointer& p = pointers_[id];
    p.down = true;
    p.dragging = false;
    p.pressPosition = point;
    p.press.Reset(HandlerAbove(top, false));
    p.drag.Reset(HandlerAbove(top, true));
    // Enter goes out before down, since a touch may start with no move before it. A button thus
    // has both flags set when its press arrives and can show pressedColor.
    Hover(p, p.press.get());
    if (PointerHandler* h = HandlerOf(p.press.get())) h->OnPointerDown(point);
}

void EventSystem::Move(Pointer& p, Vec2 point) {
    Hover(p, PressHandlerAt(point));
    if (!p.down) return;
    // With a threshold of 10, going from (100, 100) to (106, 108) is a distance of exactly 10 and
    // starts the drag.
    if (!p.dragging && p.drag && Vec2::Distance(point, p.pressPosition) >= dragThreshold) {
        p.dragging = true;
        // The drag takes the pointer: a button it started on is let go without a click.
        if (p.press.get() != p.drag.get()) {
            if (PointerHandler* h = HandlerOf(p.press.get())) h->OnPointerUp(point);
            // With the press cleared, Release finds no handler for it and sends neither a second
            // up nor a click.
            p.press.Reset();
        }
        // The drag begins at the press position, not here, so the OnDrag that follows at once
        // includes the distance spent reaching the threshold.
        if (PointerHandler* h = HandlerOf(p.drag.get())) h->OnBeginDrag(p.pressPosition);
    }
    if (p.dragging)
        if (PointerHandler* h = HandlerOf(p.drag.get())) h->OnDrag(point);
}

void EventSystem::Release(int id, Vec2 point, bool click) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // Copied because the erase below destroys the record, while the callbacks still need its
    // press, drag and hover.
    Pointer p = it->second;
    pointers_.erase(it);  // handlers below may press again
    if (PointerHandler* h = HandlerOf(p.press.get())) {
        h->OnPointerUp(point);
        // The comparison is between handlers, not graphics: releasing over another graphic whose
        // nearest press handler is the same component still clicks.
        if (click && PressHandlerAt(point) == p.press.get()) h->OnPointerClick(point);
    }
    if (p.dragging)
        if (PointerHandler* h = HandlerOf(p.drag.get())) h->OnEndDrag(point);
    Hover(p, nullptr);
}

void EventSystem::Hover(Pointer& p, Component* now) {
    if (p.hover.get() == now) return;
    if (PointerHandler* h = HandlerOf(p.hover.get())) h->OnPointerExit();
    // Stored before the enter callback, so the record already names the new component when that
    // handler runs.
    p.hover.Reset(now);
    if (PointerHandler* h = HandlerOf(now)) h->OnPointerEnter();
}

void EventSystem::BeforeUpdate() {
    if (Input::touchCount() == 0) {
        // A touch that vanished without an end (focus lost) lets go without a click.
        if (inputTouchDown_) Release(kFrameHookPointer, {}, false);
        inputTouchDown_ = false;
        return;
    }
    Touch t = Input::GetTouch(0);
    // A still touch sends nothing, so hover and drag stay as the last event left them.
    if (t.phase == TouchPhase::Stationary) return;
    ProcessPointer(kFrameHookPointer, t.position, t.phase);
    if (t.phase == TouchPhase::Began) inputTouchDown_ = true;
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) inputTouchDown_ = false;
}

}  // namespace engine
