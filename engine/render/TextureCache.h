#pragma once
#include <map>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/render/Picture.h"

struct SDL_Renderer;

namespace engine {

class Sprite;

// Sprites rasterised from their SVG at the size the view needs, kept as textures of one renderer.
// Sizes are bucketed in quarter octaves, so a zoom re-rasterises only when it crosses a bucket.
// Without a renderer the pictures are kept as premultiplied pixels for the off-screen canvas.
class TextureCache {
public:
    struct Entry {
        Picture image;
        int width = 0, height = 0;
        long lastUsed = 0;
    };

    // `renderer` null: pixels for a SurfaceRasterizer.
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The sprite rasterised for `scale` canvas pixels per SVG pixel; null when its file cannot be read.
    const Entry* Get(const Sprite& sprite, float scale);
    // Size of the picture in its own SVG pixels; (0, 0) when the file cannot be read.
    Vec2 NativeSize(const Sprite& sprite);
    // A soft white disc for particles.
    Picture Dot();

    // Drops every texture (the renderer lost them); they are made again on next use.
    void Clear();
    // Ends a frame: textures unused for a while go, so zooming does not pile them up.
    void EndFrame();

    size_t size() const { return entries_.size(); }
    long rasterCount() const { return rasterCount_; }

    // Largest texture side; bigger pictures are stretched from this size.
    static constexpr int kMaxSide = 2048;
    static constexpr long kEvictAfterFrames = 600;
    // The bucket a scale falls into, and the scale that bucket rasterises at.
    static int Bucket(float scale);
    static float BucketScale(int bucket);

private:
    bool Rasterise(const Sprite& sprite, int bucket, Entry& out);

    SDL_Renderer* renderer_;
    std::map<std::pair<std::string, int>, Entry> entries_;
    std::map<std::string, Vec2> nativeSizes_;
    Picture dot_;
    long frame_ = 0;
    long rasterCount_ = 0;
};

}  // namespace engine
