/*
 * Turns a line of text and a pixel size into a picture, keeping one open font per size and one
 * picture per text and size. Get stamps the entry it returns with the current frame number;
 * EndFrame advances that number and drops stale entries, so it belongs after a frame's drawing.
 */
#include "engine/render/TextCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
    if (TTF_Init() != 0) Log::Warning(std::string("text is off: ") + TTF_GetError());
}

// Fonts have to be closed while SDL_ttf is still running, so TTF_Quit comes last.
TextCache::~TextCache() {
    Clear();
    for (auto& [_, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
    if (TTF_WasInit()) TTF_Quit();
}

TTF_Font* TextCache::Font(int pixelSize) {
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    // After one failed open no other new size is tried, which keeps the warning from repeating
    // every frame.
    if (fontMissing_ || !TTF_WasInit()) return nullptr;
    TTF_Font* f = TTF_OpenFont(kFontFile, pixelSize);
    if (!f) {
        fontMissing_ = true;
        Log::Warning(std::string("text is off: cannot open ") + kFontFile + ": " + TTF_GetError());
        return nullptr;
    }
    fonts_[pixelSize] = f;
    return f;
}

const TextCache::Entry* TextCache::Get(const std::string& text, int pixelSize) {
    if (text.empty()) return nullptr;
    // Clamped before the key is built, so sizes 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(text, pixelSize);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        TTF_Font* font = Font(pixelSize);
        if (!font) return nullptr;
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) return nullptr;
        Entry e{MakePicture(renderer_, s), s->w, s->h, 0};
        SDL_FreeSurface(s);
        if (!e.image.made()) return nullptr;
        it = entries_.emplace(key, e).first;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

void TextCache::Clear() {
    for (auto& [_, e] : entries_) FreePicture(e.image);
    entries_.clear();
}

void TextCache::EndFrame() {
    ++frame_;
    std::erase_if(entries_, [this](auto& kv) {
        // An entry last used in frame 10 survives while frame_ is at most 130 and goes at 131.
        if (frame_ - kv.second.lastUsed <= kEvictAfterFrames) return false;
        Picture gone = kv.second.image;
        FreePicture(gone);
        return true;
    });
}

}  // namespace engine
