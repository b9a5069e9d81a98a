#pragma once
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/data/UIEvent.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// A tappable button: a press and a release over it raise onClick, unless it (or a canvas group above)
// is not interactable. Its state tints the target image (its own Image when none is set).
class Button : public Component, public PointerHandler {
    REFLECT_TYPE(Button)

    bool interactable = true;
    UIEvent onClick;
    Ref<Image> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable itself and under every canvas group above it.
    bool IsInteractable() const;
    Image* image() const;

    bool WantsPress() const override { return true; }
    void OnPointerEnter() override;
    void OnPointerExit() override;
    void OnPointerDown(Vec2 point) override;
    void OnPointerUp(Vec2 point) override;
    void OnPointerClick(Vec2 point) override;

    void OnEnable() override;
    void OnDisable() override;
    // Game code flips `interactable` directly; the tint follows once a frame.
    void LateUpdate() override;

private:
    void ApplyTint();
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

}  // namespace engine
