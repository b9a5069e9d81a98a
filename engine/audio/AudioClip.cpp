/*
 * Builds a sound's samples from its recipe file, either during loading or at the first request.
 * FromFile picks the moment, and samples() and length() both look at pending_ first, so callers
 * need not know which it was.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSynth.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& file, const std::string& name) {
    CompileContext ctx(file);
    SoundRecipe recipe = SoundRecipe::FromJson(ReadJsonFile(file), ctx);
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = AudioSystem::Exists() ? AudioSystem::Get().sampleRate() : kDefaultSampleRate;
    if (AudioSystem::Exists() && AudioSystem::Get().silent())
        clip->pending_ = std::move(recipe);
    else
        clip->samples_ = recipe.Render(clip->sampleRate);  // no stall at the first play of a sound
    return clip;
}

// Const for callers, yet the first call may render; dropping the recipe afterwards keeps it to one
// rendering. The returned reference belongs to the clip.
const std::vector<int16_t>& AudioClip::samples() const {
    if (pending_) {
        samples_ = pending_->Render(sampleRate);
        pending_.reset();
    }
    return samples_;
}

float AudioClip::length() const {
    size_t count = pending_ ? pending_->SampleCount(sampleRate) : samples_.size();
    return static_cast<float>(count) / static_cast<float>(sampleRate);
}

namespace {
[[maybe_unused]] const bool kAudioClipLoader = [] {
    Resources::RegisterLoader(AssetTraits<AudioClip>::kind, [](const std::string& file, const std::string& name) {
        return std::static_pointer_cast<Object>(AudioClip::FromFile(file, name));
    });
    return true;
}();
}  // namespace

}  // namespace engine
