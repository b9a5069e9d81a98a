#pragma once
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/data/Resources.h"

namespace engine {

// A picture in content/sprites/<name>.svg. Its pivot (0..1 from the bottom left) and pixels per unit
// come from an optional <name>.json beside it; the renderer rasterises and caches it.
class Sprite : public Object {
public:
    const std::string& name() const { return name_; }
    const std::string& file() const { return file_; }
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    // Size of the picture in its own SVG pixels, read once; (0, 0) when the file cannot be read.
    Vec2 NativeSize() const;

    static std::shared_ptr<Sprite> FromFile(const std::string& file, const std::string& name);

private:
    std::string name_, file_;
    mutable std::optional<Vec2> nativeSize_;
};

template <>
struct AssetTraits<Sprite> {
    static constexpr const char* kind = "sprites";
    static constexpr const char* ext = ".svg";
};

// Presentation assets whose classes live with their players.
class AudioClip;
class AnimationClip;
template <>
struct AssetTraits<AudioClip> {
    static constexpr const char* kind = "sounds";
    static constexpr const char* ext = ".json";
};
template <>
struct AssetTraits<AnimationClip> {
    static constexpr const char* kind = "animations";
    static constexpr const char* ext = ".json";
};

}  // namespace engine
