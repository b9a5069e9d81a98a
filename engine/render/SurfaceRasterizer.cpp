#include "engine/render/SurfaceRasterizer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {
constexpr float kFar = 1e30f;

// Each of the four 8-bit channels of `p` times f / 255, rounded.
uint32_t Scale(uint32_t p, uint32_t f) {
    uint32_t rb = (p & 0x00ff00ffu) * f + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    uint32_t ag = ((p >> 8) & 0x00ff00ffu) * f + 0x00800080u;
    ag = ((ag + ((ag >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    return rb | (ag << 8);
}

uint32_t Div255(uint32_t x) { return ((x + 128) * 257) >> 16; }

// A premultiplied pixel tinted channel by channel (the factors are premultiplied by the tint's alpha).
uint32_t Tint(uint32_t p, const uint32_t (&m)[4]) {
    return Div255((p >> 24) * m[3]) << 24 | Div255(((p >> 16) & 0xff) * m[2]) << 16 |
           Div255(((p >> 8) & 0xff) * m[1]) << 8 | Div255((p & 0xff) * m[0]);
}

uint32_t Over(uint32_t src, uint32_t dst) {
    uint32_t a = src >> 24;
    if (a == 255) return src;
    return src + Scale(dst, 255 - a);
}

// Narrows [lo, hi) to where 0 <= f0 + slope * x < 1.
bool Narrow(float f0, float slope, float& lo, float& hi) {
    if (slope == 0) return f0 >= 0 && f0 < 1;
    float a = -f0 / slope, b = (1 - f0) / slope;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
    return lo < hi;
}
}  // namespace

// One quad's mapping from canvas pixels to the picture: u and v run 0..1 across it.
struct SurfaceRasterizer::Span {
    Vec2 origin;
    float dudx, dudy, dvdx, dvdy;
    const SDL_Surface* image;
    uint32_t colour;      // premultiplied, for a plain quad
    uint32_t tint[4];     // b, g, r, a factors, premultiplied
    bool tinted;
};

void SurfaceRasterizer::Clear(SDL_Color c) {
    SDL_FillRect(target_, nullptr, SDL_MapRGBA(target_->format, c.r, c.g, c.b, 255));
}

void SurfaceRasterizer::Quad(const Picture& image, const Vec2 (&c)[4], SDL_Color color) {
    if (color.a == 0) return;
    Vec2 e1 = c[1] - c[0], e2 = c[3] - c[0];
    float det = e1.x * e2.y - e1.y * e2.x;
    if (!(std::fabs(det) > 1e-6f)) return;
    Span s{c[0], e2.y / det, -e2.x / det, -e1.y / det, e1.x / det, image.pixels, 0, {}, false};
    uint32_t a = color.a;
    s.colour = a << 24 | Div255(color.r * a) << 16 | Div255(color.g * a) << 8 | Div255(color.b * a);
    s.tint[0] = Div255(color.b * a), s.tint[1] = Div255(color.g * a), s.tint[2] = Div255(color.r * a);
    s.tint[3] = a;
    s.tinted = (color.r & color.g & color.b & color.a) != 255;

    Vec2 c2 = c[1] + e2;  // the parallelogram's own fourth corner
    float minY = std::min({c[0].y, c[1].y, c2.y, c[3].y}), maxY = std::max({c[0].y, c[1].y, c2.y, c[3].y});
    // Rows whose pixel centres can lie inside.
    int y0 = std::max(0, static_cast<int>(std::ceil(minY - 0.5f)));
    int y1 = std::min(target_->h, static_cast<int>(std::ceil(maxY - 0.5f)));
    for (int y = y0; y < y1; ++y) {
        float cy = static_cast<float>(y) + 0.5f - s.origin.y;
        // u and v at canvas x = 0 on this row, then the x range where both are inside 0..1.
        float u0 = -s.origin.x * s.dudx + cy * s.dudy, v0 = -s.origin.x * s.dvdx + cy * s.dvdy;
        float lo = -kFar, hi = kFar;
        if (!Narrow(u0, s.dudx, lo, hi) || !Narrow(v0, s.dvdx, lo, hi)) continue;
        int x0 = std::max(0, static_cast<int>(std::ceil(std::max(lo, -1.0f) - 0.5f)));
        int x1 = std::min(target_->w, static_cast<int>(std::ceil(std::min(hi, 1e6f) - 0.5f)));
        if (x0 >= x1) continue;
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target_->pixels) + y * target_->pitch);
        FillRow(s, y, x0, x1, row);
    }
}

namespace {
// One row of texels stepped in 16.16 fixed point. `Straight`: the row runs along one texel row (no turn);
// `Tinted`: texels take the quad's colour.
template <bool Straight, bool Tinted, bool Clamped>
void Texels(uint32_t* out, int n, const uint8_t* pixels, int pitch, int w, int h, int32_t tu, int32_t tv,
            int32_t du, int32_t dv, const uint32_t (&tint)[4]) {
    const uint32_t* texRow = nullptr;
    if constexpr (Straight) texRow = reinterpret_cast<const uint32_t*>(pixels + std::clamp(tv >> 16, 0, h - 1) * pitch);
    for (int i = 0; i < n; ++i, tu += du, tv += dv) {
        int tx = Clamped ? std::clamp(tu >> 16, 0, w - 1) : tu >> 16;
        uint32_t texel;
        if constexpr (Straight) {
            texel = texRow[tx];
        } else {
            int ty = Clamped ? std::clamp(tv >> 16, 0, h - 1) : tv >> 16;
            texel = reinterpret_cast<const uint32_t*>(pixels + ty * pitch)[tx];
        }
        if constexpr (Tinted) texel = Tint(texel, tint);
        if (texel >> 24) out[i] = Over(texel, out[i]);
    }
}

int32_t Fixed(float f) { return static_cast<int32_t>(f * 65536.0f + (f >= 0 ? 0.5f : -0.5f)); }

bool InRange(int32_t first, int32_t step, int n, int size) {
    int32_t last = first + step * (n - 1);
    return std::min(first, last) >= 0 && (std::max(first, last) >> 16) < size;
}
}  // namespace

void SurfaceRasterizer::FillRow(const Span& s, int y, int x0, int x1, uint32_t* row) const {
    if (!s.image) {
        for (int x = x0; x < x1; ++x) row[x] = Over(s.colour, row[x]);
        return;
    }
    const int w = s.image->w, h = s.image->h, n = x1 - x0;
    const auto* pixels = static_cast<const uint8_t*>(s.image->pixels);
    float px = static_cast<float>(x0) + 0.5f - s.origin.x, py = static_cast<float>(y) + 0.5f - s.origin.y;
    float u = px * s.dudx + py * s.dudy, v = px * s.dvdx + py * s.dvdy;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    int32_t tu = Fixed(u * fw), tv = Fixed(v * fh), du = Fixed(s.dudx * fw), dv = Fixed(s.dvdx * fh);
    bool straight = dv == 0;
    // Coordinates step linearly: both ends inside the picture means every texel between is.
    bool clamped = !InRange(tu, du, n, w) || !InRange(tv, dv, n, h);
    using Fn = void (*)(uint32_t*, int, const uint8_t*, int, int, int, int32_t, int32_t, int32_t, int32_t,
                        const uint32_t (&)[4]);
    static constexpr Fn kVariants[8] = {Texels<false, false, false>, Texels<false, false, true>,
                                        Texels<false, true, false>,  Texels<false, true, true>,
                                        Texels<true, false, false>,  Texels<true, false, true>,
                                        Texels<true, true, false>,   Texels<true, true, true>};
    kVariants[straight * 4 + s.tinted * 2 + clamped](row + x0, n, pixels, s.image->pitch, w, h, tu, tv, du, dv,
                                                     s.tint);
}

SDL_Surface* SurfaceRasterizer::Premultiplied(SDL_Surface* source) {
    if (!source) return nullptr;
    // SDL premultiplies ARGB8888 only (in place is allowed).
    SDL_Surface* out = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
    if (out && SDL_PremultiplyAlpha(out->w, out->h, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch,
                                    SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch) != 0) {
        SDL_FreeSurface(out);
        out = nullptr;
    }
    return out;
}

}  // namespace engine
