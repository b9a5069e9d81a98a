#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Sprite;

// One thing the UI wants drawn, in canvas pixels of the 1280 x 720 reference canvas (y grows downwards).
// The UI toolkit produces these in drawing order; the renderer scales them to the output and draws them
// over the world.
struct UIDrawCommand {
    enum class Kind { Rect, Sprite, Text };
    Kind kind = Kind::Rect;
    float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size
    float rotation = 0;                // degrees, about the rectangle's centre
    Color color{};                     // tint (sprites and text) or fill (rects); alpha includes CanvasGroup alpha
    const Sprite* sprite = nullptr;    // Kind::Sprite
    std::string text;                  // Kind::Text
    int fontSize = 24;                 // Kind::Text, in canvas pixels
    int align = 0;                     // Kind::Text: -1 left, 0 centre, 1 right (vertically centred)
    bool wrap = false;                 // Kind::Text: break at spaces into lines rather than only shrink
};

// Where the renderer gets the UI from: every active Canvas component also derives from this, and the
// renderer finds them with a scene search (FindObjectsOfType<UIDrawSource>()).
class UIDrawSource {
public:
    virtual ~UIDrawSource() = default;
    // Sorting order of the canvas; higher draws later (on top).
    virtual int sortingOrder() const { return 0; }
    virtual void CollectDrawCommands(std::vector<UIDrawCommand>& out) const = 0;
};

}  // namespace engine
