#pragma once
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"

namespace engine {

class DrawContext;

// Base of everything drawn in the world (sprites, lines, particles). The renderer draws every active
// one in sorting order, ties in creation order.
class Drawable : public Component {
    REFLECT_TYPE(Drawable)

    int sortingOrder = 0;

    virtual void DrawTo(DrawContext& ctx) const = 0;
};

}  // namespace engine
