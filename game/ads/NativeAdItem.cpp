/*
 * Rescales the picture on every update, so a sprite assigned later gets its proportions on the
 * next one.
 */
#include "game/ads/NativeAdItem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

REFLECT(NativeAdItem, engine::Component) {
    t.Field("img", &NativeAdItem::img).Field("headline", &NativeAdItem::headline).Field("description", &NativeAdItem::description);
}

void NativeAdItem::Update() {
    const engine::Sprite* picture = img ? img->sprite.get() : nullptr;
    if (!picture) return;
    engine::Vec2 size = picture->NativeSize();
    if (!(size.x > 0 && size.y > 0)) return;
    engine::Vec3 scale = img->transform().localScale();
    // A 1200 by 200 sprite gives 6, held to 4; 300 by 200 gives 1.5.
    img->transform().SetLocalScale({std::min(size.x / size.y, kMaxWidthRatio), 1, scale.z});
}
