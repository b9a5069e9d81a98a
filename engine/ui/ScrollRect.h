#pragma once
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

// A horizontally scrolling list: dragging moves the content's anchoredPosition; on release it glides on
// and slows down (inertia), and springs back into the viewport (elastic) or stops at its edges (clamped).
// Content narrower than the viewport rests at the viewport's left edge. Times are unscaled, so the
// game's speed button does not change how the list feels.
class ScrollRect : public Component, public PointerHandler {
    REFLECT_TYPE(ScrollRect)

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // its own rect when unset
    ScrollMovement movementType = ScrollMovement::Elastic;
    float elasticity = 0.1f;        // seconds the spring takes to bring overscrolled content back
    bool inertia = true;
    float decelerationRate = 0.135f; // share of the speed left after one second

    // 0 with the content's left edge at the viewport's, 1 with its right edge at the viewport's.
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float t);
    float velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }
    void StopMovement() { velocity_ = 0; }

    bool WantsDrag() const override { return true; }
    void OnBeginDrag(Vec2 point) override;
    void OnDrag(Vec2 point) override;
    void OnEndDrag(Vec2 point) override;

    void LateUpdate() override;
    void OnDisable() override;

private:
    UIRect ViewRect() const;
    UIRect ContentRect() const;
    // How far the content must move for its edges to sit in the viewport after moving it by `delta`.
    float OffsetAfter(float delta) const;
    void MoveContentTo(float x);
    void Glide(float dt);

    bool dragging_ = false;
    float velocity_ = 0;
    float pointerStartX_ = 0;
    float contentStartX_ = 0;
    float prevContentX_ = 0;
};

}  // namespace engine

REFLECT_ENUM(engine::ScrollMovement, "Unrestricted", "Elastic", "Clamped");
