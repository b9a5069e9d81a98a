/*
 * Multiplies a graphic's color by its tint, channel by channel; group alpha scales only the alpha
 * channel.
 */
#include "engine/ui/Graphic.h"

namespace engine {

REFLECT(Graphic, Component) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

Color Graphic::DrawColor(float groupAlpha) const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * groupAlpha};
}

}  // namespace engine
