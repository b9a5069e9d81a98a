/*
 * On enabling, finds the scroll content and invokes the click of its first child, so that button's
 * own listeners make the choice.
 */
#include "game/frontend/SelectBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "game/battle/BattleMode.h"

REFLECT(SelectBar, engine::Component) {
    t.Field("selectedColor", &SelectBar::selectedColor)
        .Field("nonSelect", &SelectBar::nonSelect)
        .Field("items", &SelectBar::items)
        .Method("Select", &SelectBar::Select);
}

void SelectBar::Select(int) {}

void SelectBar::OnEnable() {
    if (BattleMode::EndlessWar()) return;
    auto* scroll = GetComponent<engine::ScrollRect>();
    if (!scroll || !scroll->content) return;
    childHolder.Reset(&scroll->content->transform());
    // GetChild(0) needs at least one child, so a strip that has not been filled yet chooses
    // nothing.
    if (childHolder->childCount() == 0) return;
    if (auto* b = childHolder->GetChild(0)->GetComponent<engine::Button>()) b->onClick.Invoke();
}
