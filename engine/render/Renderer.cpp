/*
 * Draws one frame into whichever sink the constructor set up: a rasterizer over an off-screen
 * surface, or a quad batch over a window's SDL renderer. RenderScene clears the target, draws the
 * world, the UI and the overlay through one DrawContext, then flushes the sink; Draw adds
 * presenting and the caches' end of frame. Screenshots reuse RenderScene, read the pixels back,
 * encode the PNG in memory and write it out. When no target could be made sink_ stays null, and
 * drawing and capturing stop at the ok() check.
 */
#include "engine/render/Renderer.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/FrameTiming.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasSize.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Drawable.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/SurfaceRasterizer.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawCommand.h"

namespace engine {
namespace {
// The drawing matrix of a transform between the last two physics steps. Parts without a body of their own
// ride on the nearest body above them; a body moved by code since the step is drawn where it now is.
Mat23 InterpolatedPose(const Transform& t) {
    const Rigidbody2D* rb = t.gameObject().GetComponentInParent<Rigidbody2D>();
    // Only simulated dynamic bodies are interpolated; everything else is drawn at its transform.
    if (!rb || !rb->simulated || rb->bodyType != RigidbodyType2D::Dynamic) return t.localToWorld();
    const BodyPose &prev = rb->previousPose(), &cur = rb->currentPose();
    const Transform& bodyT = rb->transform();
    // The transform no longer matches the last step's pose, so code has moved the body; blending
    // from the old pose would smear a teleport. The distance is squared, so 1e-8 means 0.0001
    // units.
    if ((bodyT.position().xy() - cur.position).SqrLength() > 1e-8f || std::fabs(DeltaAngle(bodyT.rotation(), cur.rotation)) > 1e-3f)
        return t.localToWorld();
    float alpha = PhysicsWorld::Get().interpolationAlpha();
    Vec2 pos{Lerp(prev.position.x, cur.position.x, alpha), Lerp(prev.position.y, cur.position.y, alpha)};
    // The turn is measured back from the current pose, so it is zero at alpha 1. With no rotation,
    // a body going from x 6 to x 10 at alpha 0.25 is drawn at 7, and a part at x 12 is shifted by
    // -3 to 9.
    float turn = DeltaAngle(cur.rotation, prev.rotation) * (1.0f - alpha);
    // Moves the body's current pose onto the drawn one; everything riding on the body moves with it.
    Mat23 shift = Mat23::TRS(pos, turn, {1, 1}) * Mat23::TRS(-cur.position, 0, {1, 1});
    return shift * t.localToWorld();
}
}  // namespace

Renderer::Renderer(Engine& engine) : engine_(engine) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, CanvasSize::kWidth, CanvasSize::kHeight, 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (surface_) {
        rasterizer_ = std::make_unique<SurfaceRasterizer>(surface_);
        sink_ = rasterizer_.get();
    } else {
        Log::Error(std::string("cannot make the off-screen renderer: ") + SDL_GetError());
    }
    Init();
}

Renderer::Renderer(Engine& engine, SDL_Window* window) : engine_(engine), window_(window) {
    sdl_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Falls back to SDL's software renderer when no accelerated one can be made; this one does not
    // ask for vsync.
    if (!sdl_) sdl_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (sdl_) {
        batch_ = std::make_unique<QuadBatch>(sdl_);
        sink_ = batch_.get();
    } else {
        Log::Error(std::string("cannot make a renderer for the window: ") + SDL_GetError());
    }
    Init();
}

void Renderer::Init() {
    if (sdl_) {
        SDL_RenderSetLogicalSize(sdl_, CanvasSize::kWidth, CanvasSize::kHeight);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    }
    // Off-screen sdl_ is null here, and both caches are made either way, so RenderScene can use
    // them for both targets.
    textures_ = std::make_unique<TextureCache>(sdl_);
    texts_ = std::make_unique<TextCache>(sdl_);
    // Registered last, once the caches exist, and even when no target could be made; Draw then
    // returns at once.
    engine_.AddSystem(this);
}

Renderer::~Renderer() {
    engine_.RemoveSystem(this);
    // Textures belong to the renderer: they go first.
    texts_.reset();
    textures_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool Renderer::vsync() const {
    SDL_RendererInfo info{};
    // Asks the renderer what it got rather than trusting the flags requested, because the fallback
    // has no vsync. Off-screen this is false.
    return sdl_ && SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
}

void Renderer::HandleEvent(const SDL_Event& e) {
    // Only notes the loss; the caches are emptied at the start of the next RenderScene, before
    // anything is drawn from them.
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) texturesLost_ = true;
}

void Renderer::Draw() {
    if (!ok() || !drawEveryFrame) return;
    FrameTiming::Scope timing(FrameTiming::Draw);
    RenderScene();
    if (window_) SDL_RenderPresent(sdl_);
    textures_->EndFrame();
    texts_->EndFrame();
}

void Renderer::RenderScene() {
    if (texturesLost_) {
        textures_->Clear();
        texts_->Clear();
        texturesLost_ = false;
    }
    Camera* cam = Camera::main();
    Color bg = cam ? cam->backgroundColor : Color{0, 0, 0, 1};
    // Clamps to 0..1 and rounds to the nearest byte: 0.5 gives 127.5 + 0.5, so 128.
    auto byte = [](float v) { return static_cast<Uint8>(Clamp(v, 0, 1) * 255.0f + 0.5f); };
    if (rasterizer_) {
        rasterizer_->Clear({byte(bg.r), byte(bg.g), byte(bg.b), 255});
    } else {
        // A window of another shape than the canvas shows black bars beside it, not the sky going on.
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderClear(sdl_);
        SDL_SetRenderDrawColor(sdl_, byte(bg.r), byte(bg.g), byte(bg.b), 255);
        // A null rectangle fills just the logical canvas, while the clear above covers the whole
        // output; that difference leaves the bars black.
        SDL_RenderFillRect(sdl_, nullptr);
    }
    // Without a physics world there are no steps to blend between, so no pose function is given.
    DrawContext::PoseFn pose = PhysicsWorld::Exists() ? DrawContext::PoseFn(InterpolatedPose) : nullptr;
    DrawContext ctx(*sink_, *textures_, *texts_, cam ? cam->WorldToCanvas() : Mat23{}, pose);
    if (cam) DrawWorld(ctx);
    DrawUI(ctx);
    if (!overlayText.empty()) DrawOverlay(ctx);
    // The batch may still hold quads; they must reach the target before it is presented or read
    // back.
    sink_->Flush();
    spritesDrawn_ = ctx.spritesDrawn();
}

void Renderer::DrawWorld(DrawContext& ctx) {
    std::vector<Drawable*> items = engine_.FindObjectsOfType<Drawable>();
    // The sort is stable, so drawables of equal order keep the order the engine listed them in and
    // do not swap from frame to frame.
    std::stable_sort(items.begin(), items.end(),
                     [](const Drawable* a, const Drawable* b) { return a->sortingOrder < b->sortingOrder; });
    for (const Drawable* d : items) d->DrawTo(ctx);
}

void Renderer::DrawUI(DrawContext& ctx) {
    std::vector<UIDrawSource*> sources = engine_.FindObjectsOfType<UIDrawSource>();
    std::stable_sort(sources.begin(), sources.end(), [](const UIDrawSource* a, const UIDrawSource* b) {
        return a->sortingOrder() < b->sortingOrder();
    });
    std::vector<UIDrawCommand> commands;
    for (const UIDrawSource* s : sources) {
        // One vector serves all sources, so it must be emptied before each; its room is kept. A
        // source's commands are drawn in the order it gave them, later ones on top.
        commands.clear();
        s->CollectDrawCommands(commands);
        for (const UIDrawCommand& c : commands) {
            switch (c.kind) {
                case UIDrawCommand::Kind::Rect: ctx.FillCanvasRect(c.x, c.y, c.w, c.h, c.rotation, c.color); break;
                case UIDrawCommand::Kind::Sprite:
                    if (c.sprite) ctx.DrawCanvasSprite(*c.sprite, c.x, c.y, c.w, c.h, c.rotation, c.color);
                    break;
                case UIDrawCommand::Kind::Text:
                    ctx.DrawCanvasText(c.text, c.fontSize, c.x, c.y, c.w, c.h, c.align, c.color, c.wrap);
                    break;
            }
        }
    }
}

namespace {
constexpr float kOverlayLine = 22;
}

UIRect Renderer::OverlayRect(const Engine& engine) {
    // Two lines of 22 plus 10 make the box 54 high, so the first place spans y 496 to 550.
    constexpr float kWidth = 540, kHeight = kOverlayLine * 2 + 10;
    // Just above the battle screens' item bar (the top rows hold the counters, undo and the time controls),
    // then the menu's free strip over its title, then the top left as a last resort.
    const UIRect places[] = {{4, 550 - kHeight, kWidth, kHeight}, {636, 2, kWidth, kHeight}, {4, 4, kWidth, kHeight}};
    // Strict comparisons: boxes that only share an edge do not overlap, so a button starting at x
    // 544 leaves the first place free.
    auto overlaps = [](const UIRect& a, const UIRect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    std::vector<UIRect> buttons;
    // Buttons that cannot be pressed, or that have no RectTransform, do not block a place.
    for (const Button* b : engine.FindObjectsOfType<Button>())
        if (b->interactable)
            if (const auto* rt = b->gameObject().GetComponent<RectTransform>()) buttons.push_back(rt->rect());
    for (const UIRect& place : places)
        if (std::none_of(buttons.begin(), buttons.end(), [&](const UIRect& b) { return overlaps(place, b); }))
            return place;
    // Every place covers some button, so the first is used regardless.
    return places[0];
}

void Renderer::DrawOverlay(DrawContext& ctx) {
    const UIRect box = OverlayRect(engine_);
    size_t start = 0;
    float y = box.y + 4;
    ctx.FillCanvasRect(box.x, box.y, box.w, box.h, 0, Color{0, 0, 0, 0.6f});
    // The test is <= so that the text after a final newline still counts as a line, if an empty
    // one. For "a\nb" start goes 0, 2, 4 and the loop ends after two lines. The box is sized for
    // two; further lines run on below it.
    while (start <= overlayText.size()) {
        size_t end = overlayText.find('\n', start);
        if (end == std::string::npos) end = overlayText.size();
        ctx.DrawCanvasText(overlayText.substr(start, end - start), 16, box.x + 4, y, box.w - 8, kOverlayLine, -1, Color{1, 1, 1, 1});
        y += kOverlayLine;
        start = end + 1;
    }
}

SurfacePtr Renderer::CaptureFrame() {
    if (!ok()) return nullptr;
    // A copy, so the caller owns it and later frames do not change it.
    if (surface_) return SurfacePtr(SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ARGB8888, 0));
    // Without the logical size the read covers the whole window, bars included: what the player sees.
    SDL_RenderSetLogicalSize(sdl_, 0, 0);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (shot && SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0)
        shot.reset();
    // Put back even when the read failed, or the following frames would be drawn without the
    // canvas scaling.
    SDL_RenderSetLogicalSize(sdl_, CanvasSize::kWidth, CanvasSize::kHeight);
    return shot;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    if (!ok()) {
        Log::Error("cannot save a screenshot: there is no renderer");
        return false;
    }
    // A window's back buffer is undefined after it was shown: draw the same frame again, unshown.
    if (window_ || !drawEveryFrame) RenderScene();
    SurfacePtr shot = CaptureFrame();
    if (!shot) {
        Log::Error(std::string("cannot read the frame back: ") + SDL_GetError());
        return false;
    }
    std::vector<unsigned char> png;
    if (!EncodePng(shot.get(), png)) {
        Log::Error("cannot encode the screenshot " + path + ": " + IMG_GetError());
        return false;
    }
    if (std::string err = WriteWhole(path, png); !err.empty()) {
        Log::Error("cannot write the screenshot " + path + ": " + err);
        return false;
    }
    return true;
}

namespace {
// SDL expects the number of items written, not bytes, so returning count reports complete success.
size_t AppendToVector(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1);
    const auto* bytes = static_cast<const unsigned char*>(data);
    out->insert(out->end(), bytes, bytes + size * count);
    return count;
}
Sint64 VectorSize(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1)->size()); }
// Ignores the requested offset and reports the end of the data, because writes can only append.
Sint64 NoSeek(SDL_RWops* rw, Sint64, int) { return VectorSize(rw); }
// Frees only the SDL handle; the vector it points to belongs to EncodePng's caller.
int FreeRw(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}
}  // namespace

// Into memory first: SDL's file writer does not report a write that the disk refused.
bool Renderer::EncodePng(SDL_Surface* surface, std::vector<unsigned char>& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return false;
    rw->hidden.unknown.data1 = &out;
    rw->write = AppendToVector;
    rw->size = VectorSize;
    rw->seek = NoSeek;
    rw->close = FreeRw;
    // The final 1 has SDL_image close the handle, which runs FreeRw. An empty result counts as
    // failure even if the call reported success.
    return IMG_SavePNG_RW(surface, rw, 1) == 0 && !out.empty();
}

// Every byte written and the file closed without an error (a full disk shows at the flush or close).
std::string Renderer::WriteWhole(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return std::strerror(errno);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
    // Saved before fclose, which can change errno. The file is closed whether or not the write
    // succeeded, and a close error is reported only when nothing failed earlier.
    int err = errno;
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        err = errno;
    }
    return ok ? "" : std::strerror(err);
}

}  // namespace engine
