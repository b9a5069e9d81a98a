/*
 * Walks a canvas's object tree depth first and hands each visible graphic to a callback with its
 * rect, scale and group state. Drawing and hit-testing share this walk, so taps land where things
 * are drawn. WalkObject reports an object's own graphics and WalkChildren places its children and
 * recurses; placement and group state are passed down by reference, not stored on the canvas.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/HorizontalLayoutGroup.h"

namespace engine {

REFLECT(Canvas, Component) { t.Field("sortingOrder", &Canvas::sortOrder); }

RectPlacement Canvas::RootPlacement() { return {{0, 0, kReferenceSize.x, kReferenceSize.y}, Mat23{}}; }

std::vector<const Canvas*> Canvas::InDrawingOrder() {
    std::vector<const Canvas*> out;
    for (Canvas* c : Engine::Get().FindObjectsOfType<Canvas>()) out.push_back(c);
    // Stable, so canvases with equal sortOrder keep the order in which the engine returned them.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

void Canvas::CollectDrawCommands(std::vector<UIDrawCommand>& out) const {
    ForEachGraphic([&out](const Visit& v) { v.graphic.AppendDrawCommand(v.placement, out); });
}

void Canvas::ForEachGraphic(const std::function<void(const Visit&)>& fn) const {
    if (!isActiveAndEnabled()) return;
    // Groups above a nested canvas still fade and lock it.
    WalkObject(transform(), RootPlacement(), CanvasGroup::StateAt(transform()), fn);
}

void Canvas::WalkObject(const Transform& t, const RectPlacement& at, const GroupState& groups,
                        const std::function<void(const Visit&)>& fn) const {
    // d is the vertical scale; the absolute value keeps it positive under a mirrored scale.
    GraphicPlacement gp{at.Drawn(), std::abs(at.toCanvas.d), groups.alpha};
    for (auto& c : t.gameObject().components()) {
        auto* g = dynamic_cast<const Graphic*>(c.get());
        if (g && g->enabled()) fn({*g, gp, groups});
    }
    WalkChildren(t, at, groups, fn);
}

void Canvas::WalkChildren(const Transform& t, const RectPlacement& at, const GroupState& groups,
                          const std::function<void(const Visit&)>& fn) const {
    const auto& children = t.children();
    auto* group = t.gameObject().GetComponent<HorizontalLayoutGroup>();
    std::vector<UIRect> row;
    // The row stays empty without an enabled layout group; otherwise it has one entry per child,
    // so i indexes both lists.
    if (group && group->enabled()) row = group->Arrange(at.layout);
    for (size_t i = 0; i < children.size(); ++i) {
        const Transform& child = *children[i];
        const GameObject& go = child.gameObject();
        // A nested canvas is in InDrawingOrder itself; walking into it here would visit its
        // graphics twice.
        if (!go.activeInHierarchy() || go.GetComponent<Canvas>()) continue;
        GroupState below = groups.Under(go.GetComponent<CanvasGroup>());
        RectPlacement place = at;  // an object without a RectTransform passes its parent's rect on
        if (auto* rt = go.GetComponent<RectTransform>()) {
            bool placed = !row.empty() && HorizontalLayoutGroup::Places(child);
            place = rt->PlaceIn(at, placed ? row[i] : rt->LayoutIn(at.layout));
        }
        WalkObject(child, place, below, fn);
    }
}

}  // namespace engine
