/*
 * Gathers the child buttons once, then recomputes their x positions every LateUpdate, so a button
 * shown, hidden or resized meanwhile closes or opens its gap.
 */
#include "game/frontend/CenteredButtonRow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

REFLECT(CenteredButtonRow, engine::Component) { t.Field("spacing", &CenteredButtonRow::spacing); }

void CenteredButtonRow::OnEnable() {
    Collect();
    Arrange();
}

void CenteredButtonRow::Start() { Collect(); }

void CenteredButtonRow::LateUpdate() { Arrange(); }

void CenteredButtonRow::Collect() {
    // Arrange overwrites the x positions that the sort below reads, so the order is taken only
    // once, before the first arrangement. Buttons added later do not join the row.
    if (collected_) return;
    collected_ = true;
    std::vector<engine::RectTransform*> found;
    for (engine::Transform* c : gameObject().transform().children())
        if (c->gameObject().GetComponent<engine::Button>())
            if (auto* rt = c->gameObject().GetComponent<engine::RectTransform>()) found.push_back(rt);
    // A stable sort keeps child order for buttons with equal x.
    std::stable_sort(found.begin(), found.end(), [](const engine::RectTransform* a, const engine::RectTransform* b) {
        return a->anchoredPosition.x < b->anchoredPosition.x;
    });
    for (auto* rt : found) buttons_.emplace_back(rt);
}

void CenteredButtonRow::Arrange() {
    float width = 0;
    int shown = 0;
    for (auto& b : buttons_)
        if (b && b->gameObject().activeSelf()) {
            width += b->sizeDelta.x;
            ++shown;
        }
    if (shown == 0) return;
    // Left edge of the row. Two buttons 100 wide with spacing 30 start at -115; with centred
    // pivots they land at -65 and 65.
    float x = -(width + spacing * static_cast<float>(shown - 1)) / 2;
    for (auto& b : buttons_) {
        if (!b || !b->gameObject().activeSelf()) continue;
        // Centre of this button, assuming the centred pivot the end screen's buttons use.
        b->anchoredPosition.x = x + b->sizeDelta.x * (b->pivot.x);
        x += b->sizeDelta.x + spacing;
    }
}
