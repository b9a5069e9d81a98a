#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawCommand.h"

namespace engine {

// A screen-space canvas: the root of a UI tree, laid out on the 1280 x 720 reference canvas.
// It draws the active graphics of its subtree in hierarchy order (children after their parent), which is
// also the order taps see them in reverse. A canvas nested inside another draws itself.
class Canvas : public Component, public UIDrawSource {
    REFLECT_TYPE(Canvas)

    static constexpr Vec2 kReferenceSize{1280, 720};

    // Content names it "sortingOrder"; the member name is taken by the drawing contract's getter.
    int sortOrder = 0;

    int sortingOrder() const override { return sortOrder; }
    void CollectDrawCommands(std::vector<UIDrawCommand>& out) const override;

    // One visible graphic, as met in drawing order.
    struct Visit {
        const Graphic& graphic;
        const GraphicPlacement& placement;
        const GroupState& groups;
    };
    // Walks the active, enabled graphics of this canvas in drawing order.
    void ForEachGraphic(const std::function<void(const Visit&)>& fn) const;

    // The whole reference canvas.
    static RectPlacement RootPlacement();
    // Every active canvas, in drawing order (sorting order, then load order).
    static std::vector<const Canvas*> InDrawingOrder();

private:
    void WalkObject(const Transform& t, const RectPlacement& at, const GroupState& groups,
                    const std::function<void(const Visit&)>& fn) const;
    void WalkChildren(const Transform& t, const RectPlacement& at, const GroupState& groups,
                      const std::function<void(const Visit&)>& fn) const;
};

}  // namespace engine
