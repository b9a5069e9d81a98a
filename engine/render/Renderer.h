#pragma once
#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/ui/UIRect.h"

namespace engine {

class Camera;
class DrawContext;
class Engine;
class QuadBatch;
class QuadSink;
class SurfaceRasterizer;
class TextCache;
class TextureCache;

// Frees an SDL surface held in a unique_ptr.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Draws the frame: the main camera's background, every active Drawable by sorting order (ties in creation
// order), then every UI draw source by its sorting order. The same code draws into a window (through the
// SDL renderer, quads batched per texture) or into an off-screen 1280 x 720 surface (its own rasterizer),
// so a screenshot is the very frame a player sees.
class Renderer : public EngineSystem {
public:
    // Off-screen target (headless runs, tests, benchmarks).
    explicit Renderer(Engine& engine);
    // The window's renderer; the canvas keeps its 16:9 shape and scales with the window.
    Renderer(Engine& engine, SDL_Window* window);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False when no renderer could be made (the reason was logged).
    bool ok() const { return sink_ != nullptr; }
    // Off-screen runs that only keep a picture now and then draw it when it is saved, not every frame;
    // a window skips the frames it plays only to catch up with real time.
    bool drawEveryFrame = true;
    bool drawsToWindow() const { return window_ != nullptr; }
    bool vsync() const;

    // Frame step 7: draws the frame and shows it (window) or keeps it (off-screen).
    void Draw() override;
    // The current frame as a new ARGB8888 surface: the canvas off-screen, the whole window otherwise.
    SurfacePtr CaptureFrame();
    // Writes the current frame as PNG. A path that cannot be written is one logged error and false.
    bool SaveScreenshot(const std::string& path);

    // Window and device events: a lost render target makes every texture again on the next frame.
    void HandleEvent(const SDL_Event& e);

    // Lines drawn over everything at the top left while not empty (the F3 frame timing).
    std::string overlayText;
    // Where the overlay's two lines go on the screen shown, in canvas pixels: the first of a few places
    // that covers no button (low on the left on the battle screens, top right on the menu).
    static UIRect OverlayRect(const Engine& engine);

    const TextureCache& textures() const { return *textures_; }
    int spritesDrawn() const { return spritesDrawn_; }

private:
    static bool EncodePng(SDL_Surface* surface, std::vector<unsigned char>& out);
    // Empty when the whole file was written; else the reason.
    static std::string WriteWhole(const std::string& path, const std::vector<unsigned char>& bytes);
    void Init();
    void RenderScene();
    void DrawWorld(DrawContext& ctx);
    void DrawUI(DrawContext& ctx);
    void DrawOverlay(DrawContext& ctx);

    Engine& engine_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SurfaceRasterizer> rasterizer_;  // off-screen
    std::unique_ptr<QuadBatch> batch_;               // window
    QuadSink* sink_ = nullptr;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextCache> texts_;
    bool texturesLost_ = false;
    int spritesDrawn_ = 0;
};

}  // namespace engine
