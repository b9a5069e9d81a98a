#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace engine {

// A short sound synthesised once at load from its recipe (content/sounds/<name>.json, see SoundRecipe)
// into mono 16-bit samples.
class AudioClip : public Object {
public:
    static constexpr int kDefaultSampleRate = 44100;

    std::string name;
    int sampleRate = kDefaultSampleRate;
    std::vector<int16_t> samples;

    float length() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }

    // Renders at the open mixer's rate, or at the default rate when no audio system runs.
    static std::shared_ptr<AudioClip> FromFile(const std::string& file, const std::string& name);
};

}  // namespace engine
