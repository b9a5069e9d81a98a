#pragma once
#include "engine/render/QuadSink.h"

namespace engine {

// Draws quads straight into a 32-bit ARGB surface (the off-screen canvas): nearest texel, the picture's
// premultiplied pixels, the vertex colour as a tint and the usual "over" blend. A quad costs only the pixels
// it covers; SDL's software renderer blends each triangle through a scratch surface of its bounding box,
// about six times slower for a battle frame.
class SurfaceRasterizer : public QuadSink {
public:
    // `target` must be SDL_PIXELFORMAT_ARGB8888 and outlive the rasterizer.
    explicit SurfaceRasterizer(SDL_Surface* target) : target_(target) {}

    void Clear(SDL_Color color);
    void Quad(const Picture& image, const Vec2 (&corners)[4], SDL_Color color) override;

    // A premultiplied ARGB8888 copy of any surface, the form Quad reads pictures in; null when SDL cannot
    // convert it.
    static SDL_Surface* Premultiplied(SDL_Surface* source);

private:
    struct Span;
    void FillRow(const Span& s, int y, int x0, int x1, uint32_t* row) const;

    SDL_Surface* target_;
};

}  // namespace engine
