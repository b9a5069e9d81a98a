#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/SoundSynth.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace engine {

// A short sound synthesised from its recipe (content/sounds/<name>.json, see SoundRecipe) into mono 16-bit
// samples: at load, or at first use when the process makes no sound at all (a headless run only records
// what was played, so it never pays for the synthesis).
class AudioClip : public Object {
public:
    static constexpr int kDefaultSampleRate = 44100;

    std::string name;
    int sampleRate = kDefaultSampleRate;

    const std::vector<int16_t>& samples() const;
    float length() const;

    // Renders at the open mixer's rate, or at the default rate when no audio system runs.
    static std::shared_ptr<AudioClip> FromFile(const std::string& file, const std::string& name);

private:
    // Rendered on the main thread, where loaders and plays run.
    mutable std::optional<SoundRecipe> pending_;  // kept until the samples are first asked for
    mutable std::vector<int16_t> samples_;
};

}  // namespace engine
