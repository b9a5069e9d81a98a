/*
 * Registers the sorting order on the base that concrete drawables name as parent.
 */
#include "engine/render/Drawable.h"

namespace engine {

REFLECT(Drawable, Component) { t.Field("sortingOrder", &Drawable::sortingOrder); }

}  // namespace engine
