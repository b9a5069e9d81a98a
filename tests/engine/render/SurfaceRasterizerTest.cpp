#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/QuadBatch.h"
#include "engine/render/SurfaceRasterizer.h"

namespace {
using engine::Picture;
using engine::SurfaceRasterizer;
using engine::Vec2;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface Canvas(int w, int h) { return Surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)); }

uint32_t& At(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
}

// A picture of one straight (not premultiplied) ARGB colour, premultiplied as the caches keep it.
Surface Flat(int w, int h, uint32_t argb) {
    Surface plain = Canvas(w, h);
    SDL_FillRect(plain.get(), nullptr, argb);
    return Surface(SurfaceRasterizer::Premultiplied(plain.get()));
}

void Rect(Vec2 (&c)[4], float x0, float y0, float x1, float y1) {
    c[0] = {x0, y0}, c[1] = {x1, y0}, c[2] = {x1, y1}, c[3] = {x0, y1};
}

int Channel(uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xff); }

// What SDL's "blend" mode gives: straight source colour times its alpha over an opaque canvas.
struct BlendCase {
    const char* name;
    uint32_t texel;  // straight ARGB; 0 for a plain quad
    SDL_Color tint;
    uint32_t under;
};

class RasterizerBlend : public testing::TestWithParam<BlendCase> {};

TEST_P(RasterizerBlend, MatchesTheBlendFormula) {
    const BlendCase& c = GetParam();
    Surface canvas = Canvas(8, 8);
    SDL_FillRect(canvas.get(), nullptr, c.under);
    Surface picture = c.texel ? Flat(4, 4, c.texel) : nullptr;
    SurfaceRasterizer r(canvas.get());
    Vec2 quad[4];
    Rect(quad, 2, 2, 6, 6);
    r.Quad(Picture{nullptr, picture.get()}, quad, c.tint);
    uint32_t src = c.texel ? c.texel : 0xff000000u | c.tint.r << 16 | c.tint.g << 8 | c.tint.b;
    const uint8_t tint[4] = {c.texel ? c.tint.b : uint8_t{255}, c.texel ? c.tint.g : uint8_t{255},
                             c.texel ? c.tint.r : uint8_t{255}, c.tint.a};
    double a = Channel(src, 24) / 255.0 * tint[3] / 255.0;
    uint32_t got = At(canvas.get(), 3, 3);
    for (int ch = 0; ch < 3; ++ch) {
        double s = Channel(src, ch * 8) / 255.0 * tint[ch] / 255.0, d = Channel(c.under, ch * 8) / 255.0;
        EXPECT_NEAR(Channel(got, ch * 8), (s * a + d * (1 - a)) * 255, 1.5) << c.name << " channel " << ch;
    }
    EXPECT_EQ(Channel(got, 24), 255) << c.name << ": the canvas stays opaque";
    EXPECT_EQ(At(canvas.get(), 1, 3), c.under) << c.name << ": outside the quad";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RasterizerBlend,
    testing::Values(BlendCase{"opaque", 0xff3080c0u, {255, 255, 255, 255}, 0xff0000ffu},
                    BlendCase{"half transparent", 0x80ff0000u, {255, 255, 255, 255}, 0xff0000ffu},
                    BlendCase{"invisible texel", 0x00ff0000u, {255, 255, 255, 255}, 0xff123456u},
                    BlendCase{"tinted and faded", 0xffffffffu, {255, 128, 0, 128}, 0xff000000u},
                    BlendCase{"faded half-transparent", 0x80c0c0c0u, {255, 255, 255, 64}, 0xff204060u},
                    BlendCase{"plain colour", 0, {0, 255, 0, 255}, 0xffff0000u},
                    BlendCase{"plain faded colour", 0, {0, 255, 0, 100}, 0xffff0000u}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

int Lit(SDL_Surface* s) {
    int n = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) n += At(s, x, y) != 0;
    return n;
}

// Signed distance-like measure of a point against a convex outline: positive inside, whichever way it runs.
float Inside(const Vec2 (&c)[4], Vec2 p) {
    float area = 0, worst = 1e9f;
    for (int i = 0; i < 4; ++i) area += c[i].x * c[(i + 1) % 4].y - c[(i + 1) % 4].x * c[i].y;
    for (int i = 0; i < 4; ++i) {
        Vec2 a = c[i], b = c[(i + 1) % 4], e = b - a;
        float side = (e.x * (p.y - a.y) - e.y * (p.x - a.x)) / e.Length();
        worst = std::min(worst, area > 0 ? side : -side);
    }
    return worst;
}

// Exactly the pixels whose centres lie inside the quad are drawn, whether it is turned, mirrored, upside
// down or sheared (centres on an edge may go either way).
TEST(SurfaceRasterizer, CoversThePixelCentresInsideTheQuad) {
    Surface white = Flat(4, 4, 0xffffffffu);
    Surface canvas = Canvas(64, 64);
    SurfaceRasterizer r(canvas.get());
    struct Shape {
        const char* name;
        Vec2 c[4];
    };
    const float k = 20 * std::sqrt(0.5f);
    const Shape shapes[] = {
        {"whole pixels", {{10, 10}, {20, 10}, {20, 30}, {10, 30}}},
        {"turned 45 degrees", {{32, 32 - k}, {32 + k, 32}, {32, 32 + k}, {32 - k, 32}}},
        {"turned 10 degrees, fractional", {{20.3f, 10.7f}, {40.0f, 14.2f}, {36.5f, 33.9f}, {16.8f, 30.4f}}},
        {"mirrored", {{40, 10}, {10, 10}, {10, 40}, {40, 40}}},
        {"upside down", {{10, 40}, {40, 40}, {40, 10}, {10, 10}}},
        {"sheared", {{10, 10}, {30, 10}, {50, 40}, {30, 40}}},
    };
    for (const Shape& s : shapes) {
        SDL_FillRect(canvas.get(), nullptr, 0);
        r.Quad({nullptr, white.get()}, s.c, {255, 255, 255, 255});
        int wrong = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                float in = Inside(s.c, {x + 0.5f, y + 0.5f});
                bool lit = At(canvas.get(), x, y) != 0;
                if ((in > 1e-3f && !lit) || (in < -1e-3f && lit)) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << s.name;
        EXPECT_GT(Lit(canvas.get()), 150) << s.name;
    }
}

// Quads partly or wholly off the canvas, huge or flat draw only what is on it (the sanitizer build
// catches a write outside the surface).
TEST(SurfaceRasterizer, ClipsToTheCanvasAndSkipsFlatQuads) {
    Surface picture = Flat(16, 16, 0xff00ff00u);
    Surface canvas = Canvas(32, 16);
    SurfaceRasterizer r(canvas.get());
    const SDL_Color plain{255, 255, 255, 255};
    Vec2 q[4];
    Rect(q, -1e6f, -1e6f, 1e6f, 1e6f);
    r.Quad({nullptr, picture.get()}, q, plain);
    EXPECT_EQ(Lit(canvas.get()), 32 * 16);

    SDL_FillRect(canvas.get(), nullptr, 0);
    Rect(q, 24, -8, 48, 8);
    r.Quad({nullptr, picture.get()}, q, plain);
    EXPECT_EQ(Lit(canvas.get()), 8 * 8);

    SDL_FillRect(canvas.get(), nullptr, 0);
    Rect(q, 4, 4, 4, 12);  // no width
    r.Quad({nullptr, picture.get()}, q, plain);
    Rect(q, 100, 4, 120, 12);  // right of the canvas
    r.Quad({nullptr, picture.get()}, q, plain);
    EXPECT_EQ(Lit(canvas.get()), 0);
}

// The left half of the picture lands on the quad's first two corners' side, nearest texel.
TEST(SurfaceRasterizer, MapsThePictureCornersToTheQuadCorners) {
    Surface halves = Canvas(2, 1);
    At(halves.get(), 0, 0) = 0xffff0000u;
    At(halves.get(), 1, 0) = 0xff00ff00u;
    Surface picture(SurfaceRasterizer::Premultiplied(halves.get()));
    Surface canvas = Canvas(20, 20);
    SurfaceRasterizer r(canvas.get());
    Vec2 q[4];
    Rect(q, 0, 0, 20, 20);
    r.Quad({nullptr, picture.get()}, q, {255, 255, 255, 255});
    EXPECT_EQ(At(canvas.get(), 9, 5), 0xffff0000u);
    EXPECT_EQ(At(canvas.get(), 10, 5), 0xff00ff00u);
    // Quarter turn: the picture's top-left corner at the canvas's bottom-left.
    Vec2 turned[4] = {{0, 20}, {0, 0}, {20, 0}, {20, 20}};
    r.Quad({nullptr, picture.get()}, turned, {255, 255, 255, 255});
    EXPECT_EQ(At(canvas.get(), 5, 15), 0xffff0000u);
    EXPECT_EQ(At(canvas.get(), 5, 4), 0xff00ff00u);
}

// Quads that share a texture go out as one geometry call; a change of texture (or none) starts another.
TEST(QuadBatch, OneCallPerRunOfTheSameTexture) {
    Surface canvas = Canvas(32, 32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(canvas.get());
    ASSERT_NE(sdl, nullptr);
    Surface red = Canvas(2, 2);
    SDL_FillRect(red.get(), nullptr, 0xffff0000u);
    SDL_Texture* a = SDL_CreateTextureFromSurface(sdl, red.get());
    SDL_Texture* b = SDL_CreateTextureFromSurface(sdl, red.get());
    engine::QuadBatch batch(sdl);
    Vec2 q[4];
    for (SDL_Texture* t : {a, a, a, b, b, static_cast<SDL_Texture*>(nullptr), a}) {
        Rect(q, 0, 0, 8, 8);
        batch.Quad({t, nullptr}, q, {255, 255, 255, 255});
    }
    EXPECT_EQ(batch.calls(), 3) << "held back: the last run";
    batch.Flush();
    EXPECT_EQ(batch.calls(), 4);
    batch.Flush();
    EXPECT_EQ(batch.calls(), 4) << "nothing left to draw";
    SDL_RenderFlush(sdl);
    EXPECT_EQ(At(canvas.get(), 4, 4) & 0xffffff, 0xff0000u);
    SDL_DestroyTexture(a);
    SDL_DestroyTexture(b);
    SDL_DestroyRenderer(sdl);
}

}  // namespace
