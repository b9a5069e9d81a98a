#pragma once
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"

namespace engine {

class CanvasGroup;

// What the canvas groups at and above an object add up to.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // This state with one more group below it (a disabled group changes nothing).
    GroupState Under(const CanvasGroup* group) const;
};

// Fades, locks or lets taps through a whole subtree: alpha multiplies into every draw command below it,
// interactable false locks buttons and sliders, blocksRaycasts false makes its graphics invisible to taps.
class CanvasGroup : public Component {
    REFLECT_TYPE(CanvasGroup)

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The groups of `t` and all its ancestors combined.
    static GroupState StateAt(const Transform& t);
};

}  // namespace engine
