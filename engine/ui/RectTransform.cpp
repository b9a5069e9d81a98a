/*
 * Turns anchors, pivot and size into a layout rect, then adds the local scale as a separate map to
 * canvas pixels. LayoutIn and PlaceIn do one step from a known parent, as the canvas walk needs;
 * Placement reaches the same result from any object by recursing upwards through PlacementOf.
 * Layout rects stay unscaled throughout, and Drawn applies the map.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"

namespace engine {

REFLECT(RectTransform, Component) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

UIRect RectPlacement::Drawn() const {
    // Two corners are enough because PlaceIn builds the map from scales and shifts only, without
    // rotation.
    Vec2 a = toCanvas.Apply(layout.min());
    Vec2 b = toCanvas.Apply(layout.max());
    // A mirrored scale swaps the corners; the drawn rect stays positive.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

UIRect RectTransform::LayoutIn(const UIRect& parent) const {
    Vec2 lo{parent.x + anchorMin.x * parent.w, parent.y + anchorMin.y * parent.h};
    Vec2 hi{parent.x + anchorMax.x * parent.w, parent.y + anchorMax.y * parent.h};
    Vec2 size = (hi - lo) + sizeDelta;
    if (auto* group = gameObject().GetComponent<HorizontalLayoutGroup>();
        group && group->enabled() && group->fitWidthToChildren)
        size.x = group->PreferredWidth();
    // The pivot point is fixed first and the size spreads around it. In a parent 1280 wide at x 0,
    // the default anchors and pivot put it at 640, and a width of 100 starts at 590.
    Vec2 pivotAt{lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x, lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y};
    return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

RectPlacement RectTransform::PlaceIn(const RectPlacement& parent, const UIRect& layout) const {
    Vec3 s = transform().localScale();
    Vec2 p{layout.x + layout.w * pivot.x, layout.y + layout.h * pivot.y};
    // Scale about the pivot: move the pivot to the origin, scale, move back.
    Mat23 aroundPivot{s.x, 0, 0, s.y, p.x - s.x * p.x, p.y - s.y * p.y};
    return {layout, parent.toCanvas * aroundPivot};
}

RectPlacement RectTransform::Placement() const {
    const Transform& self = transform();
    // Tested before anything else: on a canvas object this component's own anchors and size have
    // no effect.
    if (gameObject().GetComponent<Canvas>()) return Canvas::RootPlacement();
    Transform* up = self.parent();
    if (!up) return PlaceIn(Canvas::RootPlacement(), LayoutIn(Canvas::RootPlacement().layout));
    RectPlacement parent = PlacementOf(*up);
    auto* group = up->gameObject().GetComponent<HorizontalLayoutGroup>();
    // Makes the same choice as the canvas walk, so the rect reported here matches the one drawn.
    UIRect layout = (group && group->enabled()) ? group->ChildRect(*this, parent.layout) : LayoutIn(parent.layout);
    return PlaceIn(parent, layout);
}

RectPlacement RectTransform::PlacementOf(const Transform& t) {
    if (auto* rt = t.gameObject().GetComponent<RectTransform>()) return rt->Placement();
    if (t.gameObject().GetComponent<Canvas>() || !t.parent()) return Canvas::RootPlacement();
    return PlacementOf(*t.parent());
}

}  // namespace engine
