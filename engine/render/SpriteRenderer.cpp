/*
 * Exposes the sprite, tint and flips to reflection by field name, and passes them with the
 * object's pose to DrawContext.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"

namespace engine {

REFLECT(SpriteRenderer, Drawable) {
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
}

void SpriteRenderer::DrawTo(DrawContext& ctx) const {
    // A null sprite draws nothing and is no error.
    if (const Sprite* s = sprite.get()) ctx.DrawSprite(*s, ctx.Pose(transform()), color, flipX, flipY);
}

}  // namespace engine
