/*
 * Builds sprites from a picture's path and an optional settings file beside it, and registers that
 * as the resource loader for sprites. FromFile does not open the picture; NativeSize reads it on
 * first use and remembers the answer.
 */
#include "engine/render/Sprite.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>

namespace engine {

std::shared_ptr<Sprite> Sprite::FromFile(const std::string& file, const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->file_ = file;
    s->name_ = name;
    // Swaps the extension, so hit.svg looks for hit.json; without that file the default pivot and
    // scale stay.
    std::string side = std::filesystem::path(file).replace_extension(".json").string();
    if (std::filesystem::exists(side)) {
        json doc = ReadJsonFile(side);
        CompileContext ctx(side);
        if (!doc.is_object()) ctx.Fail("expected an object");
        for (auto& [key, v] : doc.items()) {
            CompileContext::Scope sc(ctx, key);
            if (key == "pivot")
                s->pivot = FieldCodec<Vec2>::Parse(v, ctx);
            else if (key == "pixelsPerUnit" && v.is_number() && v.get<double>() > 0 && v.get<double>() <= 1e5)
                s->pixelsPerUnit = v.get<float>();
            else
                ctx.Fail("unknown or bad sprite setting");
        }
    }
    return s;
}

Vec2 Sprite::NativeSize() const {
    if (nativeSize_) return *nativeSize_;
    // Stored before reading, so a failed read is remembered as (0, 0) and not tried again.
    nativeSize_ = Vec2{};
    if (SDL_RWops* rw = SDL_RWFromFile(file_.c_str(), "rb")) {
        if (SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 0, 0)) {
            nativeSize_ = Vec2{static_cast<float>(s->w), static_cast<float>(s->h)};
            SDL_FreeSurface(s);
        }
        SDL_RWclose(rw);
    }
    return *nativeSize_;
}

namespace {
// Exists for its initialiser, which registers the loader during static initialisation; the value
// itself is not used.
[[maybe_unused]] const bool kSpriteLoader = [] {
    Resources::RegisterLoader(AssetTraits<Sprite>::kind, [](const std::string& file, const std::string& name) {
        return std::static_pointer_cast<Object>(Sprite::FromFile(file, name));
    });
    return true;
}();
}  // namespace

}  // namespace engine
