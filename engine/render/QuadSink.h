#pragma once
#include <SDL2/SDL_pixels.h>

#include "engine/core/Math.h"
#include "engine/render/Picture.h"

namespace engine {

// Where a frame's quads go. Every quad is a parallelogram given by its canvas corners top-left, top-right,
// bottom-right, bottom-left (the picture's corners in that order), tinted by `color`.
class QuadSink {
public:
    virtual ~QuadSink() = default;
    virtual void Quad(const Picture& image, const Vec2 (&corners)[4], SDL_Color color) = 0;
    // Draws whatever is still held back; called before anything else reads or shows the frame.
    virtual void Flush() {}
};

}  // namespace engine
