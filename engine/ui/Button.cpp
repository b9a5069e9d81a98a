/*
 * Keeps two flags, pointer inside and pointer down, and derives one tint from them and the
 * interactable state. Pointer callbacks and OnEnable apply the tint at once; LateUpdate repeats
 * it, so a change of interactable or of a canvas group above shows without a pointer event. A
 * click ignores the flags and checks only that the button is active and interactable.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

REFLECT(Button, Component) {
    t.Field("interactable", &Button::interactable)
        .Field("onClick", &Button::onClick)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("normalColor", &Button::normalColor)
        .Field("highlightedColor", &Button::highlightedColor)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor);
}

bool Button::IsInteractable() const { return interactable && CanvasGroup::StateAt(transform()).interactable; }

Image* Button::image() const {
    if (Image* set = targetGraphic.get()) return set;
    return GetComponent<Image>();
}

// The tests run in priority order: not interactable beats pressed, pressed beats highlighted.
// Pressed needs both flags, so a press whose pointer has slid off shows normalColor.
void Button::ApplyTint() {
    Image* target = image();
    if (!target) return;
    if (!IsInteractable())
        target->tint = disabledColor;
    else if (pointerDown_ && pointerInside_)
        target->tint = pressedColor;
    else if (pointerInside_)
        target->tint = highlightedColor;
    else
        target->tint = normalColor;
}

void Button::OnPointerEnter() {
    pointerInside_ = true;
    ApplyTint();
}

void Button::OnPointerExit() {
    pointerInside_ = false;
    ApplyTint();
}

void Button::OnPointerDown(Vec2) {
    pointerDown_ = true;
    ApplyTint();
}

void Button::OnPointerUp(Vec2) {
    pointerDown_ = false;
    ApplyTint();
}

void Button::OnPointerClick(Vec2) {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnEnable() { ApplyTint(); }

void Button::OnDisable() {
    // A hidden button forgets its press, so it does not come back looking pressed.
    pointerDown_ = pointerInside_ = false;
    // Set directly, because ApplyTint would pick disabledColor for a button that is not
    // interactable.
    if (Image* target = image()) target->tint = normalColor;
}

void Button::LateUpdate() { ApplyTint(); }

}  // namespace engine
