/*
 * Click flips the slider between 0 and 1 and swaps the toolbar image; the toolbar's alpha is set
 * separately, by OnValueChanged reading the slider.
 */
#include "game/frontend/LockToolbar.h"

REFLECT(LockToolbar, engine::Component) {
    t.Field("sli", &LockToolbar::sli)
        .Field("toolbar", &LockToolbar::toolbar)
        .Field("toolbarImage", &LockToolbar::toolbarImage)
        .Field("selected", &LockToolbar::selected)
        .Field("unselected", &LockToolbar::unselected)
        .Method("OnValueChanged", &LockToolbar::OnSliderMoved)
        .Method("Click", &LockToolbar::Click);
}

void LockToolbar::OnValueChanged() {
    if (sli && toolbar) toolbar->alpha = sli->value > 0 ? 0.0f : 1.0f;
}

void LockToolbar::Click() {
    if (!sli) return;
    // Read before the slider moves, so the image and the new value both come from the old state.
    bool hidden = sli->value > 0;
    if (toolbarImage) toolbarImage->sprite = hidden ? selected : unselected;
    sli->SetValue(hidden ? 0.0f : 1.0f);
}
