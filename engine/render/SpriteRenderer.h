#pragma once
#include "engine/core/Math.h"
#include "engine/data/Resources.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite at its object's transform (pivot at the object's origin), tinted by `color`.
class SpriteRenderer : public Drawable {
    REFLECT_TYPE(SpriteRenderer)

    AssetRef<Sprite> sprite;
    Color color{};
    bool flipX = false;
    bool flipY = false;

    void DrawTo(DrawContext& ctx) const override;
};

}  // namespace engine
