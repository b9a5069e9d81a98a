/*
 * Shows one panel at a time by putting the whole bar back to its unselected state and then
 * switching on the chosen tab.
 */
#include "game/frontend/SelectionBarController.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

REFLECT(SelectionBarController, engine::Component) {
    t.Field("selectedColor", &SelectionBarController::selectedColor)
        .Field("nonSelect", &SelectionBarController::nonSelect)
        .Field("barButtons", &SelectionBarController::barButtons)
        .Field("showBars", &SelectionBarController::showBars)
        .Method("Select", &SelectionBarController::Select);
}

namespace {
engine::Image* Thumb(engine::GameObject& button) {
    // Only the first child with this name counts; null comes back when there is none or it has no
    // Image, and callers then skip the tint.
    for (engine::Transform* c : button.transform().children())
        if (c->gameObject().name == "thumb") return c->gameObject().GetComponent<engine::Image>();
    return nullptr;
}
}  // namespace

void SelectionBarController::OnEnable() { ResetAll(); }

void SelectionBarController::ResetAll() {
    for (auto& b : barButtons)
        if (b)
            if (engine::Image* img = Thumb(*b)) img->color = nonSelect;
    for (auto& p : showBars)
        if (p) p->SetActive(false);
}

void SelectionBarController::Select(int index) {
    // Runs before the range check, so a bad index leaves the bar with no tab chosen and no panel
    // open.
    ResetAll();
    auto i = static_cast<size_t>(index);
    // Button and panel entries must both exist: with 4 buttons and 3 panels, index 3 is refused.
    if (index < 0 || i >= barButtons.size() || i >= showBars.size()) {
        engine::Log::Warning("SelectionBarController: no tab " + std::to_string(index));
        return;
    }
    if (barButtons[i])
        if (engine::Image* img = Thumb(*barButtons[i])) img->color = selectedColor;
    if (showBars[i]) showBars[i]->SetActive(true);
}
