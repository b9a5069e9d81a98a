/*
 * Lays children out in one row using only their sizeDelta. Arrange, ChildRect and PreferredWidth
 * all ask Places who takes part, so positions and total width agree. Nothing is cached: each call
 * goes through the children again.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

REFLECT(HorizontalLayoutGroup, Component) {
    t.Field("spacing", &HorizontalLayoutGroup::spacing)
        .Field("paddingLeft", &HorizontalLayoutGroup::paddingLeft)
        .Field("paddingRight", &HorizontalLayoutGroup::paddingRight)
        .Field("paddingTop", &HorizontalLayoutGroup::paddingTop)
        .Field("paddingBottom", &HorizontalLayoutGroup::paddingBottom)
        .Field("fitWidthToChildren", &HorizontalLayoutGroup::fitWidthToChildren);
}

bool HorizontalLayoutGroup::Places(const Transform& child) {
    // activeSelf, not activeInHierarchy: the row keeps its shape while the whole group is hidden.
    return child.gameObject().activeSelf() && child.gameObject().GetComponent<RectTransform>();
}

std::vector<UIRect> HorizontalLayoutGroup::Arrange(const UIRect& own) const {
    const auto& children = transform().children();
    // Sized for every child, skipped ones included, so that an index here is a sibling index;
    // ChildRect and the canvas walk rely on that.
    std::vector<UIRect> out(children.size());
    float x = own.x + paddingLeft;
    // With y 0, height 100, top padding 10 and bottom padding 30, the middle is 10 + 60 * 0.5 =
    // 40.
    float midY = own.y + paddingTop + (own.h - paddingTop - paddingBottom) * 0.5f;
    for (size_t i = 0; i < children.size(); ++i) {
        if (!Places(*children[i])) continue;
        Vec2 size = children[i]->gameObject().GetComponent<RectTransform>()->sizeDelta;
        out[i] = {x, midY - size.y * 0.5f, size.x, size.y};
        x += size.x + spacing;
    }
    return out;
}

UIRect HorizontalLayoutGroup::ChildRect(const RectTransform& child, const UIRect& own) const {
    const Transform& t = child.transform();
    // Tested first, because a skipped child's entry in Arrange is only an empty rect.
    if (!Places(t)) return child.LayoutIn(own);
    return Arrange(own)[static_cast<size_t>(t.GetSiblingIndex())];
}

float HorizontalLayoutGroup::PreferredWidth() const {
    float width = paddingLeft + paddingRight;
    int placed = 0;
    for (Transform* c : transform().children()) {
        if (!Places(*c)) continue;
        width += c->gameObject().GetComponent<RectTransform>()->sizeDelta.x;
        ++placed;
    }
    // Gaps lie between children: three of width 50 with spacing 10 and no padding need 170. The
    // test for zero keeps an empty row from subtracting a gap.
    return width + spacing * static_cast<float>(placed > 0 ? placed - 1 : 0);
}

}  // namespace engine
