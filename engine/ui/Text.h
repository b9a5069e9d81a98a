#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

// A line of text in its rect, vertically centred. Not a tap target unless content says so.
class Text : public Graphic {
    REFLECT_TYPE(Text)

    Text() { raycastTarget = false; }

    std::string text;
    int fontSize = 24;
    TextAlignment alignment = TextAlignment::Center;
    // Text wider than the rect breaks at spaces into lines (shrunk when they are still too tall); without it
    // the one line shrinks to the rect's width.
    bool wrap = false;

    void AppendDrawCommand(const GraphicPlacement& at, std::vector<UIDrawCommand>& out) const override;
};

}  // namespace engine

REFLECT_ENUM(engine::TextAlignment, "Left", "Center", "Right");
