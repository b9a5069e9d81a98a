#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Reflection.h"
#include "engine/ui/UIRect.h"

namespace engine {

// Where a rectangle sits: its layout rect (before scale) and the map from layout space to canvas pixels,
// which carries the scales of this transform and of every ancestor.
struct RectPlacement {
    UIRect layout;
    Mat23 toCanvas;
    // The rectangle as drawn and hit-tested.
    UIRect Drawn() const;
};

// A UI rectangle beside the object's Transform. All values are canvas pixels with y growing downwards:
// anchors and pivot run from (0, 0) at the parent's top-left to (1, 1) at its bottom-right.
// The parent rect is the nearest RectTransform above, or the whole canvas (1280 x 720).
// The Transform's local scale applies around the pivot (tweens pulse buttons that way); its position
// and rotation are not used.
class RectTransform : public Component {
    REFLECT_TYPE(RectTransform)

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};  // pivot's offset from the anchor point
    Vec2 sizeDelta{100, 100}; // size beyond the anchors' span (the size itself when both anchors meet)

    // Layout rect inside a parent layout rect; a layout group on this object may fix its width.
    UIRect LayoutIn(const UIRect& parentLayout) const;
    // This transform's placement given its parent's placement and its own layout rect.
    RectPlacement PlaceIn(const RectPlacement& parent, const UIRect& layout) const;
    // Placement found by walking up to the canvas.
    RectPlacement Placement() const;
    // Drawn rect in canvas pixels.
    UIRect rect() const { return Placement().Drawn(); }

    // Placement of whatever sits below `t`: its RectTransform's, or passed through from above.
    static RectPlacement PlacementOf(const Transform& t);
};

}  // namespace engine
