#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/data/Resources.h"

// A human fighter's sounds. Hits and footsteps go through the scene's rate-limited channels; the landing
// thud and weapon clips play on the fighter's own source.
class HumanSoundController : public engine::Component {
    REFLECT_TYPE(HumanSoundController)
    engine::AssetRef<engine::AudioClip> hit;
    engine::AssetRef<engine::AudioClip> drop;
    engine::AssetRef<engine::AudioClip> walk;
    engine::Ref<engine::AudioSource> sources;

    void PlayClip(const engine::AudioClip* clip);
    void PlayDrop();
    void PlayHit();
    void PlayWalk();

protected:
    void Awake() override;
};
