#pragma once
#include "engine/data/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite stretched over its rect, or a plain colour fill when it has no sprite.
class Image : public Graphic {
    REFLECT_TYPE(Image)

    AssetRef<Sprite> sprite;

    void AppendDrawCommand(const GraphicPlacement& at, std::vector<UIDrawCommand>& out) const override;
};

}  // namespace engine
