/*
 * Folds the canvas groups from an object up to its root into one state: alphas multiply, flags
 * combine with a logical and.
 */
#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

REFLECT(CanvasGroup, Component) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

GroupState GroupState::Under(const CanvasGroup* group) const {
    if (!group || !group->enabled()) return *this;
    // Each alpha is clamped before it multiplies, so groups of 0.5 and 2 give 0.5, not 1.
    return {alpha * Clamp(group->alpha, 0, 1), interactable && group->interactable, blocksRaycasts && group->blocksRaycasts};
}

GroupState CanvasGroup::StateAt(const Transform& t) {
    GroupState s;
    for (const Transform* at = &t; at; at = at->parent()) s = s.Under(at->gameObject().GetComponent<CanvasGroup>());
    return s;
}

}  // namespace engine
