#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/ui/UIRect.h"

namespace engine {

class RectTransform;

// Places the active children with a RectTransform left to right by sibling index, each at the size of
// its sizeDelta, vertically centred in the padded area. Their anchors and anchoredPosition are ignored
// while the group is enabled, so moving a child with SetSiblingIndex moves it in the row.
class HorizontalLayoutGroup : public Component {
    REFLECT_TYPE(HorizontalLayoutGroup)

    float spacing = 0;
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    // Make this object's own width the row's width (a scroll list's content).
    bool fitWidthToChildren = false;

    // Layout rects of the children in sibling order; entries of skipped children are empty.
    std::vector<UIRect> Arrange(const UIRect& ownLayout) const;
    // The rect of one child (its own LayoutIn when the group skips it).
    UIRect ChildRect(const RectTransform& child, const UIRect& ownLayout) const;
    // Paddings plus the children's widths and the spacing between them.
    float PreferredWidth() const;

    // Whether the group places this child.
    static bool Places(const Transform& child);
};

}  // namespace engine
