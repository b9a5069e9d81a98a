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
    clip->samples = recipe.Render(clip->sampleRate);
    return clip;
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
