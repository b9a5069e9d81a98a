/*
 * Collects quads as two triangles each and draws them whenever the texture changes or Flush is
 * called, which keeps the drawing order.
 */
#include "engine/render/QuadBatch.h"

namespace engine {

void QuadBatch::Quad(const Picture& image, const Vec2 (&c)[4], SDL_Color color) {
    if (image.texture != texture_) {
        // Must precede the new texture, because Flush draws with the stored one.
        Flush();
        texture_ = image.texture;
    }
    int base = static_cast<int>(vertices_.size());
    static constexpr float kU[4] = {0, 1, 1, 0}, kV[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) vertices_.push_back({{c[i].x, c[i].y}, color, {kU[i], kV[i]}});
    // The second quad in a batch has base 4 and adds 4, 5, 6 and 4, 6, 7.
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

void QuadBatch::Flush() {
    if (vertices_.empty()) return;
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++calls_;
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
