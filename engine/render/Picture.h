#pragma once

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// A picture ready to draw: a texture of the window's renderer, or premultiplied ARGB pixels for the
// off-screen canvas. Both null draws a plain colour.
struct Picture {
    SDL_Texture* texture = nullptr;
    SDL_Surface* pixels = nullptr;
    bool made() const { return texture || pixels; }
};

// `surface` as a texture of `renderer` (blended, smoothly scaled), or as premultiplied pixels when
// `renderer` is null. The surface stays the caller's.
Picture MakePicture(SDL_Renderer* renderer, SDL_Surface* surface);
void FreePicture(Picture& image);

}  // namespace engine
