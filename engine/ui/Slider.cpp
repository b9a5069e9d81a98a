/*
 * Keeps a value inside its range and mirrors it in the handle's and fill's anchors. A press or
 * drag becomes a fraction of the track, then a value, and SetValue passes it through the same
 * constraint and visual update as code-driven changes. The event is raised last, so listeners find
 * the value and anchors already updated.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

REFLECT(Slider, Component) {
    t.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("value", &Slider::value)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("interactable", &Slider::interactable)
        .Field("handleRect", &Slider::handleRect)
        .Field("fillRect", &Slider::fillRect)
        .Field("onValueChanged", &Slider::onValueChanged);
}

void Slider::Awake() {
    value = Constrain(value);
    UpdateVisuals();
}

float Slider::Constrain(float v) const {
    // Ordering the bounds lets a range run downwards: with minValue 10 and maxValue 0, a value of
    // 7 is kept and normalizedValue gives 0.3.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    float before = value;
    SetValueWithoutNotify(v);
    // Compares the constrained result, so dragging on past an end raises nothing more.
    if (value != before) onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float v) {
    value = Constrain(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero.
    if (maxValue == minValue) return 0;
    return Clamp((value - minValue) / (maxValue - minValue), 0, 1);
}

bool Slider::IsInteractable() const { return interactable && CanvasGroup::StateAt(transform()).interactable; }

UIRect Slider::Track() const {
    if (RectTransform* handle = handleRect.get())
        if (Transform* area = handle->transform().parent()) return RectTransform::PlacementOf(*area).Drawn();
    return RectTransform::PlacementOf(transform()).Drawn();
}

void Slider::SetFromPointer(Vec2 point) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    UIRect track = Track();
    if (track.w <= 0) return;
    // A track at x 100, 200 wide, pressed at 150 gives 0.25; over 0 to 10 with whole numbers, 2.5
    // rounds to 3.
    SetNormalizedValue((point.x - track.x) / track.w);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    if (RectTransform* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = t;
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin.x = 0;
        fill->anchorMax.x = t;
    }
}

}  // namespace engine
