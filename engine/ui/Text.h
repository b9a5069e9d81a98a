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

    void AppendDrawCommand(const GraphicPlacement& at, std::vector<UIDrawCommand>& out) const override;
};

}  // namespace engine

REFLECT_ENUM(engine::TextAlignment, "Left", "Center", "Right");
