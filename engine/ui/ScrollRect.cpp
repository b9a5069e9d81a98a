/*
 * Scrolls a content rect horizontally by writing its anchoredPosition.x, the only coordinate it
 * changes. A drag positions the content from where the drag started, while LateUpdate estimates
 * the speed; once the drag ends, Glide uses that speed to coast, spring back or stop at an edge.
 * OffsetAfter is the shared bounds test behind both. Rects are recomputed on each query, so a
 * moved content is measured afresh.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

REFLECT(ScrollRect, Component) {
    t.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate);
}

namespace {
constexpr float kRestSpeed = 1;      // canvas pixels per second below which a glide stops
constexpr float kRestDistance = 0.1f; // pixels from the edge at which a spring-back snaps home

// Overscroll shown while pulling past an edge: follows the finger less and less, never past one view.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // Pulling 100 pixels past the edge of a 100 pixel view gives 1 - 1 / 1.55, about 35 pixels.
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards `target` over roughly `smoothTime` seconds.
float SpringTo(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps an elasticity of 0 from dividing by zero; the spring then gets home almost
    // at once.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    return target + (change + temp) * decay;
}
}  // namespace

UIRect ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.get()) return v->Placement().layout;
    return RectTransform::PlacementOf(transform()).layout;
}

UIRect ScrollRect::ContentRect() const { return content ? content->Placement().layout : UIRect{}; }

// Returns the correction that brings the content back in bounds after moving by delta, or 0 if
// none is needed. For a view 0 to 300 and content 500 wide at -100, delta 150 puts the left edge
// at 50 and returns -50; delta -150 puts the right edge at 250 and returns 50.
float ScrollRect::OffsetAfter(float delta) const {
    if (movementType == ScrollMovement::Unrestricted) return 0;
    UIRect view = ViewRect(), c = ContentRect();
    float left = c.x + delta, right = left + c.w;
    // Content no wider than the view cannot cover both edges, so it is held to the left one.
    if (c.w <= view.w) return view.x - left;
    if (left > view.x) return view.x - left;
    if (right < view.x + view.w) return view.x + view.w - right;
    return 0;
}

void ScrollRect::MoveContentTo(float x) {
    if (RectTransform* c = content.get()) c->anchoredPosition.x = x;
}

float ScrollRect::horizontalNormalizedPosition() const {
    UIRect view = ViewRect(), c = ContentRect();
    // Also prevents a division by zero when the widths are equal.
    if (c.w <= view.w) return 0;
    return (view.x - c.x) / (c.w - view.w);
}

void ScrollRect::SetHorizontalNormalizedPosition(float t) {
    if (!content) return;
    UIRect view = ViewRect(), c = ContentRect();
    float room = std::max(0.0f, c.w - view.w);
    float wantLeft = view.x - Clamp(t, 0, 1) * room;
    // Only the difference is added, because anchoredPosition counts from the anchors to the pivot
    // and not from the content's left edge.
    MoveContentTo(content->anchoredPosition.x + (wantLeft - c.x));
    velocity_ = 0;
    // Keeps LateUpdate from reading this jump as drag speed.
    prevContentX_ = content->anchoredPosition.x;
}

void ScrollRect::OnBeginDrag(Vec2 point) {
    if (!content || !isActiveAndEnabled()) return;
    dragging_ = true;
    velocity_ = 0;
    pointerStartX_ = point.x;
    contentStartX_ = content->anchoredPosition.x;
    prevContentX_ = contentStartX_;
}

void ScrollRect::OnDrag(Vec2 point) {
    if (!dragging_ || !content) return;
    // Computed from the drag's start, not the last position, so edge corrections do not build up
    // over events.
    float wanted = contentStartX_ + (point.x - pointerStartX_);
    float offset = OffsetAfter(wanted - content->anchoredPosition.x);
    float x = wanted + offset;  // inside the bounds
    // Offset and rubber share a sign, so subtracting moves back past the edge: pulled 50 beyond it
    // in a 300 wide view, the content shows about 25.
    if (movementType == ScrollMovement::Elastic && offset != 0) x -= RubberDelta(offset, ViewRect().w);
    MoveContentTo(x);
}

void ScrollRect::OnEndDrag(Vec2) { dragging_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = 0;
}

// Needs content to be set, dt above zero and no drag in progress; LateUpdate checks all three.
void ScrollRect::Glide(float dt) {
    float x = content->anchoredPosition.x;
    float offset = OffsetAfter(0);
    if (movementType == ScrollMovement::Elastic && offset != 0) {
        float home = x + offset;
        // The spring starts from the speed the drag left behind, so a fast release first carries
        // on outwards.
        x = SpringTo(x, home, velocity_, elasticity, dt);
        if (std::fabs(x - home) < kRestDistance) {
            x = home;
            velocity_ = 0;
        }
    } else if (inertia && velocity_ != 0) {
        // The rate is the share of speed left after one second, whatever the frame rate: 0.25 over
        // half a second halves it.
        velocity_ *= std::pow(Clamp(decelerationRate, 0, 1), dt);
        if (std::fabs(velocity_) < kRestSpeed) velocity_ = 0;
        x += velocity_ * dt;
    } else {
        velocity_ = 0;
    }
    if (movementType == ScrollMovement::Clamped) {
        // Tests the new position before it is written, so clamped content never goes past an edge,
        // even for a frame.
        float clamp = OffsetAfter(x - content->anchoredPosition.x);
        if (clamp != 0) {
            x += clamp;
            velocity_ = 0;
        }
    }
    MoveContentTo(x);
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    // Unscaled time keeps the list moving while game time is slowed or paused.
    float dt = Time::unscaledDeltaTime;
    if (dt <= 0) return;
    if (!dragging_) Glide(dt);
    if (dragging_ && inertia) {
        // Smoothed so one jittery frame does not fling the list.
        float frameSpeed = (content->anchoredPosition.x - prevContentX_) / dt;
        // At dt 0.02 a fifth of the new speed is mixed in; from 0.1 upwards it replaces the old
        // speed.
        velocity_ = Lerp(velocity_, frameSpeed, std::min(1.0f, dt * 10));
    }
    prevContentX_ = content->anchoredPosition.x;
}

}  // namespace engine
