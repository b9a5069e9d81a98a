#pragma once
#include <SDL2/SDL_render.h>

#include <vector>

#include "engine/render/QuadSink.h"

namespace engine {

// Quads for an SDL renderer, gathered while they share a texture and drawn with one SDL_RenderGeometry
// call: a crowd of parts cut from the same picture costs one call instead of one each.
class QuadBatch : public QuadSink {
public:
    explicit QuadBatch(SDL_Renderer* renderer) : renderer_(renderer) {}

    void Quad(const Picture& image, const Vec2 (&corners)[4], SDL_Color color) override;
    void Flush() override;

    // SDL_RenderGeometry calls made since the last ResetCount.
    int calls() const { return calls_; }
    void ResetCount() { calls_ = 0; }

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    int calls_ = 0;
};

}  // namespace engine
