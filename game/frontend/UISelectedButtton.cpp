/*
 * Shows selection by swapping the sprite of a single image, which both setters look up anew on
 * each call.
 */
#include "game/frontend/UISelectedButtton.h"

REFLECT(UISelectedButtton, ButtonClick) {
    t.Field("targetImage", &UISelectedButtton::targetImage)
        .Field("normal", &UISelectedButtton::normal)
        .Field("selected", &UISelectedButtton::selected)
        .Method("SetSelected", &UISelectedButtton::SetSelected)
        .Method("SetUnSelected", &UISelectedButtton::SetUnSelected);
}

engine::Image* UISelectedButtton::buttonImage() const {
    // A set targetImage wins. The fallback can be null when the object carries no image, so both
    // setters test the result.
    return targetImage ? targetImage.get() : GetComponent<engine::Image>();
}

void UISelectedButtton::SetupButton(Action action, const Args& args) { ButtonClick::SetupButton(std::move(action), args); }

void UISelectedButtton::SetSelected() {
    if (engine::Image* img = buttonImage()) img->sprite = selected;
}

void UISelectedButtton::SetUnSelected() {
    if (engine::Image* img = buttonImage()) img->sprite = normal;
}
