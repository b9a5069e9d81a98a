#pragma once
#include <map>
#include <string>
#include <utility>

#include "engine/render/Picture.h"

struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// Lines of UI text rendered once with SDL2_ttf (white, tinted when drawn) and kept while in use.
class TextCache {
public:
    struct Entry {
        Picture image;
        int width = 0, height = 0;
        long lastUsed = 0;
    };

    static constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr long kEvictAfterFrames = 120;

    // `renderer` null: pixels for a SurfaceRasterizer.
    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The text at `pixelSize`; null for empty text or when the font cannot be opened (warned once).
    const Entry* Get(const std::string& text, int pixelSize);
    void Clear();
    void EndFrame();

private:
    TTF_Font* Font(int pixelSize);

    SDL_Renderer* renderer_;
    std::map<int, TTF_Font*> fonts_;
    std::map<std::pair<std::string, int>, Entry> entries_;
    bool fontMissing_ = false;
    long frame_ = 0;
};

}  // namespace engine
