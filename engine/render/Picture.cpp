/*
 * Makes and releases the picture for whichever output is in use: a texture for a renderer, pixels
 * without one.
 */
#include "engine/render/Picture.h"

#include <SDL2/SDL.h>

#include "engine/render/SurfaceRasterizer.h"

namespace engine {

Picture MakePicture(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!renderer) return {nullptr, SurfaceRasterizer::Premultiplied(surface)};
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    // A texture that could not be created leaves both members null, so made() is false.
    return {t, nullptr};
}

void FreePicture(Picture& image) {
    if (image.texture) SDL_DestroyTexture(image.texture);
    if (image.pixels) SDL_FreeSurface(image.pixels);
    // Nulling both pointers makes a second call harmless.
    image = {};
}

}  // namespace engine
