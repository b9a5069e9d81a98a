#pragma once
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIValueEvent.h"

namespace engine {

// A left-to-right value picker. A press sets the value under the pointer and dragging follows it; the
// track is the handle's parent rect (or the slider's own). The handle sits at the value, the fill spans
// up to it, and every change of value raises onValueChanged with the new value.
class Slider : public Component, public PointerHandler {
    REFLECT_TYPE(Slider)

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Ref<RectTransform> handleRect;
    Ref<RectTransform> fillRect;
    UIValueEvent onValueChanged;

    // Read it freely; set it through SetValue so the event and the visuals follow.
    float value = 0;

    // Clamps (and rounds for whole numbers); raises onValueChanged when the value changes.
    void SetValue(float v);
    // Sets the value without raising the event (restoring saved settings).
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(Lerp(minValue, maxValue, Clamp(t, 0, 1))); }
    bool IsInteractable() const;

    bool WantsPress() const override { return true; }
    bool WantsDrag() const override { return true; }
    void OnPointerDown(Vec2 point) override { SetFromPointer(point); }
    void OnDrag(Vec2 point) override { SetFromPointer(point); }

    void Awake() override;

private:
    float Constrain(float v) const;
    void SetFromPointer(Vec2 point);
    void UpdateVisuals();
    UIRect Track() const;
};

}  // namespace engine
