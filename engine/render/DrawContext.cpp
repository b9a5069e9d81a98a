/*
 * Turns sprites, polylines, soft discs, rectangles and text into quads in canvas pixels and passes
 * them to the sink in call order, so later calls land on top. World-space calls go through view_,
 * while canvas-space calls place their corners directly. Pictures come from the texture and text
 * caches, and a sprite or text with no cache entry is skipped. The sink and both caches are held
 * by reference and must outlive the context.
 */
#include "engine/render/DrawContext.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/CanvasSize.h"
#include "engine/render/QuadSink.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextWrap.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {
SDL_Color ToSdl(Color c) {
    // Clamping comes before the cast because a channel outside 0 to 1 would not fit a byte.
    // Rounding makes 0.5 come out as 128.
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(Clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Whether four canvas corners can touch the canvas at all.
bool OnCanvas(const Vec2 (&c)[4]) {
    // Compares the corners' bounding box with the canvas, so a turned quad near a canvas corner
    // may pass without touching it, but one that does touch is never dropped.
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (const Vec2& p : c) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return maxX >= 0 && minX <= CanvasSize::kWidth && maxY >= 0 && minY <= CanvasSize::kHeight;
}
}  // namespace

DrawContext::DrawContext(QuadSink& sink, TextureCache& textures, TextCache& texts, Mat23 worldToCanvas, PoseFn pose)
    : sink_(sink), textures_(textures), texts_(texts), view_(worldToCanvas), pose_(std::move(pose)) {}

Mat23 DrawContext::Pose(const Transform& t) const { return pose_ ? pose_(t) : t.localToWorld(); }

void DrawContext::Quad(const Picture& image, const Vec2 (&c)[4], Color color) { sink_.Quad(image, c, ToSdl(color)); }

void DrawContext::DrawSprite(const Sprite& sprite, const Mat23& model, Color color, bool flipX, bool flipY) {
    Vec2 native = textures_.NativeSize(sprite);
    // Both native sizes are divisors in the scale below, so a picture without a size has to leave
    // here.
    if (native.x <= 0 || native.y <= 0 || color.a <= 0) return;
    float w = native.x / sprite.pixelsPerUnit, h = native.y / sprite.pixelsPerUnit;
    // Flips mirror the picture about its pivot, as a negative scale would.
    Mat23 m = view_ * model * Mat23::TRS({0, 0}, 0, {flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
    // Puts the pivot at the origin: with w 2 and pivot.x 0.25 the quad runs from -0.5 to 1.5.
    // World y grows upwards, so y1 is the top edge and the corners start there.
    float x0 = -sprite.pivot.x * w, x1 = x0 + w, y0 = -sprite.pivot.y * h, y1 = y0 + h;
    Vec2 c[4] = {m.Apply({x0, y1}), m.Apply({x1, y1}), m.Apply({x1, y0}), m.Apply({x0, y0})};
    if (!OnCanvas(c)) return;
    // Canvas pixels per native pixel, measured on the transformed edges so that rotation and
    // mirroring don't disturb it. The larger axis wins: a 100 x 100 picture covering 200 x 50 asks
    // for scale 2. Coming after the canvas test, it spares the cache requests for sprites out of
    // view.
    float scale = std::max(m.ApplyVector({w, 0}).Length() / native.x, m.ApplyVector({0, h}).Length() / native.y);
    const TextureCache::Entry* e = textures_.Get(sprite, scale);
    if (!e) return;
    Quad(e->image, c, color);
    ++spritesDrawn_;
}

void DrawContext::DrawPolyline(const std::vector<Vec2>& points, float width, Color color) {
    if (points.size() < 2 || width <= 0 || color.a <= 0) return;
    SDL_Color col = ToSdl(color);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        Vec2 a = points[i], b = points[i + 1];
        Vec2 d = (b - a).Normalized();
        // Coinciding points have no direction and so no normal to widen along.
        if (d.SqrLength() == 0) continue;
        // Extending each segment by half the width closes the gaps at the joints.
        Vec2 n = Vec2{-d.y, d.x} * (width * 0.5f), e = d * (width * 0.5f);
        // With width 0.2, a segment from (0, 0) to (1, 0) becomes a quad from -0.1 to 1.1 along x
        // and 0.1 to either side.
        a -= e, b += e;
        Vec2 c[4] = {view_.Apply(a + n), view_.Apply(b + n), view_.Apply(b - n), view_.Apply(a - n)};
        sink_.Quad({}, c, col);
    }
}

void DrawContext::DrawDiscs(const std::vector<Disc>& discs) {
    if (discs.empty()) return;
    Picture dot = textures_.Dot();
    // The root of the determinant is the view's pixels per world unit. The absolute value is
    // needed because turning y downwards makes the determinant negative: 72 pixels per unit gives
    // -5184, and back to 72.
    float ppu = std::sqrt(std::fabs(view_.Determinant()));
    for (const Disc& d : discs) {
        Vec2 p = view_.Apply(d.centre);
        // The lower limit keeps a tiny disc one pixel across instead of letting it vanish.
        float r = std::max(d.size * 0.5f * ppu, 0.5f);
        Vec2 c[4] = {{p.x - r, p.y - r}, {p.x + r, p.y - r}, {p.x + r, p.y + r}, {p.x - r, p.y + r}};
        if (OnCanvas(c) && d.color.a > 0) sink_.Quad(dot, c, ToSdl(d.color));
    }
}

void DrawContext::CanvasQuadCorners(float x, float y, float w, float h, float rotationDeg, Vec2 (&out)[4]) const {
    out[0] = {x, y}, out[1] = {x + w, y}, out[2] = {x + w, y + h}, out[3] = {x, y + h};
    if (rotationDeg == 0) return;
    // Positive turns counter-clockwise as seen, like world rotations (the canvas y grows downwards).
    Vec2 centre{x + w * 0.5f, y + h * 0.5f};
    float r = -rotationDeg * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    for (Vec2& p : out) {
        Vec2 d = p - centre;
        // A turn of 90 takes the offset (1, 0), right of the centre, to (0, -1), above it.
        p = centre + Vec2{d.x * cs - d.y * sn, d.x * sn + d.y * cs};
    }
}

void DrawContext::FillCanvasRect(float x, float y, float w, float h, float rotationDeg, Color color) {
    if (color.a <= 0) return;
    Vec2 c[4];
    CanvasQuadCorners(x, y, w, h, rotationDeg, c);
    Quad({}, c, color);
}

void DrawContext::DrawCanvasSprite(const Sprite& sprite, float x, float y, float w, float h, float rotationDeg,
                                   Color color) {
    Vec2 native = textures_.NativeSize(sprite);
    if (native.x <= 0 || native.y <= 0 || color.a <= 0) return;
    // Magnitudes are used because a negative width or height mirrors the picture and must not
    // lower the scale. Unlike DrawSprite, this path neither tests against the canvas nor adds to
    // spritesDrawn_.
    const TextureCache::Entry* e = textures_.Get(sprite, std::max(std::fabs(w) / native.x, std::fabs(h) / native.y));
    if (!e) return;
    Vec2 c[4];
    CanvasQuadCorners(x, y, w, h, rotationDeg, c);
    Quad(e->image, c, color);
}

void DrawContext::DrawCanvasText(const std::string& text, int fontSize, float x, float y, float w, float h,
                                 int align, Color color, bool wrap) {
    if (color.a <= 0) return;
    const TextCache::Entry* whole = texts_.Get(text, fontSize);
    if (!whole) return;
    // These pointers are held while more entries are requested, so the cache must not move or drop
    // entries during this call.
    std::vector<const TextCache::Entry*> lines{whole};
    if (wrap && w > 0 && static_cast<float>(whole->width) > w) {
        lines.clear();
        // Lines are measured by the same entries that are drawn later, so wrapping and drawing
        // agree on widths.
        auto measure = [&](const std::string& s) {
            const TextCache::Entry* e = texts_.Get(s, fontSize);
            return e ? static_cast<float>(e->width) : 0.0f;
        };
        for (const std::string& line : WrapWords(text, w, measure))
            if (const TextCache::Entry* e = texts_.Get(line, fontSize)) lines.push_back(e);
        if (lines.empty()) return;
    }
    float widest = 0, tall = 0;
    for (const TextCache::Entry* e : lines) {
        widest = std::max(widest, static_cast<float>(e->width));
        tall += static_cast<float>(e->height);
    }
    // Text larger than its box is drawn smaller to fit it rather than spilling over its neighbours; a single
    // line only by its width, as a box is often a little lower than the font's line.
    float scale = w > 0 && widest > w ? w / widest : 1.0f;
    if (lines.size() > 1 && h > 0 && tall * scale > h) scale = h / tall;
    // A single line taller than its box gives a negative offset here and so overhangs equally
    // above and below.
    float ty = y + (h - tall * scale) * 0.5f;
    for (const TextCache::Entry* e : lines) {
        float tw = static_cast<float>(e->width) * scale, th = static_cast<float>(e->height) * scale;
        float tx = align < 0 ? x : (align > 0 ? x + w - tw : x + (w - tw) * 0.5f);
        Vec2 c[4] = {{tx, ty}, {tx + tw, ty}, {tx + tw, ty + th}, {tx, ty + th}};
        Quad(e->image, c, color);
        ty += th;
    }
}

}  // namespace engine
