#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Picture.h"

namespace engine {

class QuadSink;
class Sprite;
class TextCache;
class TextureCache;
class Transform;

// What drawables draw through during one frame: the view, the texture caches and a few primitives,
// all ending in quads of a QuadSink, so that any affine matrix (rotation, mirroring, shear) is drawn exactly.
class DrawContext {
public:
    // How a transform is posed for drawing; the renderer may interpolate physics bodies here.
    using PoseFn = std::function<Mat23(const Transform&)>;

    DrawContext(QuadSink& sink, TextureCache& textures, TextCache& texts, Mat23 worldToCanvas, PoseFn pose = {});

    const Mat23& worldToCanvas() const { return view_; }
    // World matrix a transform is drawn with.
    Mat23 Pose(const Transform& t) const;

    // World-space drawing. `model` maps the sprite's units (pivot at the origin) to the world.
    void DrawSprite(const Sprite& sprite, const Mat23& model, Color color, bool flipX, bool flipY);
    // A polyline of world points, `width` world units wide.
    void DrawPolyline(const std::vector<Vec2>& worldPoints, float width, Color color);
    // Soft discs (particles): centres in world units, sizes as world diameters.
    struct Disc {
        Vec2 centre;
        float size;
        Color color;
    };
    void DrawDiscs(const std::vector<Disc>& discs);

    // Canvas-space drawing (UI): a rectangle given by its top-left corner and size, turned about its centre.
    void FillCanvasRect(float x, float y, float w, float h, float rotationDeg, Color color);
    void DrawCanvasSprite(const Sprite& sprite, float x, float y, float w, float h, float rotationDeg, Color color);
    // Text vertically centred in the rectangle; align -1 left, 0 centre, 1 right. Text wider than the
    // rectangle is drawn smaller to fit, or with `wrap` first broken at spaces into lines.
    void DrawCanvasText(const std::string& text, int fontSize, float x, float y, float w, float h, int align,
                        Color color, bool wrap = false);

    int spritesDrawn() const { return spritesDrawn_; }

private:
    // Draws a textured (or plain, with no image) quad from four canvas corners: top-left,
    // top-right, bottom-right, bottom-left.
    void Quad(const Picture& image, const Vec2 (&corners)[4], Color color);
    void CanvasQuadCorners(float x, float y, float w, float h, float rotationDeg, Vec2 (&out)[4]) const;

    QuadSink& sink_;
    TextureCache& textures_;
    TextCache& texts_;
    Mat23 view_;
    PoseFn pose_;
    int spritesDrawn_ = 0;
};

}  // namespace engine
