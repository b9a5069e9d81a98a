/*
 * Turns a requested scale into a size step, renders the SVG at that step and keeps the picture
 * under its file and step. Get goes through NativeSize and Bucket to a lookup, and a miss leads to
 * Rasterise. Get stamps entries with the frame counter that EndFrame advances, so eviction depends
 * on EndFrame running once a frame. Native sizes survive both Clear and eviction.
 */
#include "engine/render/TextureCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {
constexpr int kBucketsPerOctave = 4;
constexpr int kMinBucket = -8 * kBucketsPerOctave;  // 1/256 of the native size
constexpr int kDotSize = 32;

SDL_Surface* LoadSvg(const std::string& file, int width, int height) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
    // The SVG loader leaves the stream open, so it is closed here whether or not loading worked.
    SDL_RWclose(rw);
    return s;
}
}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextureCache::~TextureCache() { Clear(); }

int TextureCache::Bucket(float scale) {
    // The negated test also catches NaN, which must not reach the cast to int below.
    if (!(scale > 0)) return kMinBucket;
    // Rounds up so the texture is shrunk rather than enlarged: scale 0.8 gives -1.29, so bucket
    // -1, rasterised at 0.84. The small subtraction stops rounding noise from pushing an exact
    // step into the next bucket.
    int b = static_cast<int>(std::ceil(std::log2(scale) * kBucketsPerOctave - 1e-4f));
    return std::max(b, kMinBucket);
}

float TextureCache::BucketScale(int bucket) {
    return std::exp2(static_cast<float>(bucket) / kBucketsPerOctave);
}

Vec2 TextureCache::NativeSize(const Sprite& sprite) {
    auto it = nativeSizes_.find(sprite.file());
    if (it != nativeSizes_.end()) return it->second;
    Vec2 size = sprite.NativeSize();
    if (size.x <= 0 && size.y <= 0)
        Log::Warning("sprite " + sprite.name() + ": cannot read " + sprite.file() + ": " + IMG_GetError());
    // Failures are stored too, so an unreadable file is tried and warned about once.
    nativeSizes_[sprite.file()] = size;
    return size;
}

const TextureCache::Entry* TextureCache::Get(const Sprite& sprite, float scale) {
    Vec2 native = NativeSize(sprite);
    if (native.x <= 0 || native.y <= 0) return nullptr;
    int bucket = Bucket(scale);
    // The largest side never exceeds kMaxSide: past it the texture is stretched instead.
    int maxBucket = static_cast<int>(std::floor(std::log2(kMaxSide / std::max(native.x, native.y)) * kBucketsPerOctave));
    // The limit rounds down, unlike Bucket: a longest side of 300 gives 11.08, so bucket 11 and
    // 2019 pixels.
    bucket = std::min(bucket, maxBucket);
    auto key = std::make_pair(sprite.file(), bucket);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry e;
        if (!Rasterise(sprite, bucket, e)) return nullptr;
        it = entries_.emplace(key, e).first;
    }
    it->second.lastUsed = frame_;
    // Map entries stay put when others are added, so the pointer holds until Clear or EndFrame
    // drops this entry.
    return &it->second;
}

bool TextureCache::Rasterise(const Sprite& sprite, int bucket, Entry& out) {
    Vec2 native = NativeSize(sprite);
    float s = BucketScale(bucket);
    int w = std::max(1, static_cast<int>(std::ceil(native.x * s)));
    int h = std::max(1, static_cast<int>(std::ceil(native.y * s)));
    SDL_Surface* surface = LoadSvg(sprite.file(), w, h);
    if (!surface) return false;
    out.image = MakePicture(renderer_, surface);
    out.width = surface->w;
    out.height = surface->h;
    SDL_FreeSurface(surface);
    ++rasterCount_;
    bool made = out.image.made();
    if (!made) Log::Warning("sprite " + sprite.name() + ": cannot make a texture: " + SDL_GetError());
    return made;
}

Picture TextureCache::Dot() {
    if (dot_.made()) return dot_;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kDotSize, kDotSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return {};
    const float r = kDotSize * 0.5f;
    for (int y = 0; y < kDotSize; ++y)
        for (int x = 0; x < kDotSize; ++x) {
            // Distance from the centre to the pixel's middle, as a share of the radius. At 15.5 of
            // 16 pixels the alpha below is 0.5, stored as 127.
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            // Solid core with a one-pixel soft rim.
            float a = Clamp((1.0f - d) * r, 0.0f, 1.0f);
            auto* px = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            px[0] = px[1] = px[2] = 255;
            px[3] = static_cast<Uint8>(a * 255.0f);
        }
    dot_ = MakePicture(renderer_, s);
    SDL_FreeSurface(s);
    return dot_;
}

void TextureCache::Clear() {
    for (auto& [_, e] : entries_) FreePicture(e.image);
    entries_.clear();
    FreePicture(dot_);
}

void TextureCache::EndFrame() {
    ++frame_;
    std::erase_if(entries_, [this](auto& kv) {
        // An entry goes at the 601st EndFrame after its last Get.
        if (frame_ - kv.second.lastUsed <= kEvictAfterFrames) return false;
        Picture gone = kv.second.image;
        FreePicture(gone);
        return true;
    });
}

}  // namespace engine
