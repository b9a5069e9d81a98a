/*
 * Wires each category button to its own index and keeps at most one of them highlighted while the
 * item list is rebuilt for that index.
 */
#include "game/battle/ElementControllerBar.h"

#include "game/battle/ItemBarManager.h"

REFLECT(ElementControllerBar, engine::Component) {
    t.Field("selectedButtons", &ElementControllerBar::selectedButtons).Method("Select", &ElementControllerBar::Select);
}

void ElementControllerBar::Start() {
    for (size_t i = 0; i < selectedButtons.size(); ++i)
        if (selectedButtons[i]) selectedButtons[i]->SetupButton([this, i] { Select(static_cast<int>(i)); }, {});
    Select(0);
}

// An index outside the buttons leaves none highlighted, yet it is still passed on to the item
// list.
void ElementControllerBar::Select(int index) {
    for (auto& b : selectedButtons)
        if (b) b->SetUnSelected();
    if (index >= 0 && static_cast<size_t>(index) < selectedButtons.size() && selectedButtons[static_cast<size_t>(index)])
        selectedButtons[static_cast<size_t>(index)]->SetSelected();
    if (ItemBarManager* bar = ItemBarManager::Instance()) bar->SetSelectedCategories(index);
}
