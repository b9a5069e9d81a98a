/*
 * Packs a text component into one draw command; wrapping and shrinking are left to whatever draws
 * it.
 */
#include "engine/ui/Text.h"

#include <cmath>

namespace engine {

REFLECT(Text, Graphic) {
    t.Field("text", &Text::text).Field("fontSize", &Text::fontSize).Field("alignment", &Text::alignment).Field("wrap", &Text::wrap);
}

void Text::AppendDrawCommand(const GraphicPlacement& at, std::vector<UIDrawCommand>& out) const {
    if (text.empty()) return;
    UIDrawCommand cmd;
    cmd.kind = UIDrawCommand::Kind::Text;
    cmd.x = at.rect.x;
    cmd.y = at.rect.y;
    cmd.w = at.rect.w;
    cmd.h = at.rect.h;
    cmd.color = DrawColor(at.alpha);
    cmd.text = text;
    // Rounded to the nearest whole size: 24 at scale 0.78 is 18.72, so 19.
    cmd.fontSize = static_cast<int>(std::lround(static_cast<float>(fontSize) * at.scale));
    // Left, Center and Right become -1, 0 and 1, so the enum's order matters.
    cmd.align = static_cast<int>(alignment) - 1;
    cmd.wrap = wrap;
    out.push_back(cmd);
}

}  // namespace engine
