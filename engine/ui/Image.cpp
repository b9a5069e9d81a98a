/*
 * Emits one draw command per image, carrying its placed rect and final colour; a null sprite
 * pointer switches the command to a plain rectangle.
 */
#include "engine/ui/Image.h"

namespace engine {

REFLECT(Image, Graphic) { t.Field("sprite", &Image::sprite); }

void Image::AppendDrawCommand(const GraphicPlacement& at, std::vector<UIDrawCommand>& out) const {
    UIDrawCommand cmd;
    cmd.x = at.rect.x;
    cmd.y = at.rect.y;
    cmd.w = at.rect.w;
    cmd.h = at.rect.h;
    cmd.color = DrawColor(at.alpha);
    cmd.sprite = sprite.get();
    cmd.kind = cmd.sprite ? UIDrawCommand::Kind::Sprite : UIDrawCommand::Kind::Rect;
    out.push_back(cmd);
}

}  // namespace engine
