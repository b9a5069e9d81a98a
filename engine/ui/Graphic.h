#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/Reflection.h"
#include "engine/ui/UIDrawCommand.h"
#include "engine/ui/UIRect.h"

namespace engine {

// Where and how a graphic is drawn this frame, worked out by its canvas.
struct GraphicPlacement {
    UIRect rect;       // canvas pixels, scale applied
    float scale = 1;   // vertical scale from the canvas down (text size follows it)
    float alpha = 1;   // canvas groups above
};

// Base of everything a canvas draws and the event system hit-tests.
class Graphic : public Component {
    REFLECT_TYPE(Graphic)

    Color color{};
    bool raycastTarget = true;

    // Multiplied into `color` when drawn; a button's colour tint writes it, content never does.
    Color tint{};

    // The colour drawn: color x tint, with the canvas groups' alpha.
    Color DrawColor(float groupAlpha) const;
    virtual void AppendDrawCommand(const GraphicPlacement& at, std::vector<UIDrawCommand>& out) const = 0;
};

}  // namespace engine
