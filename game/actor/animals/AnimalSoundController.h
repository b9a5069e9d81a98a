#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/data/Resources.h"

// An animal's sounds: bites through the scene's rate-limited hit channel, steps through its walk channel,
// the rest on the animal's own source.
class AnimalSoundController : public engine::Component {
    REFLECT_TYPE(AnimalSoundController)
    engine::AssetRef<engine::AudioClip> attack;
    engine::AssetRef<engine::AudioClip> drop;
    engine::AssetRef<engine::AudioClip> walk;
    engine::AssetRef<engine::AudioClip> dead;
    engine::Ref<engine::AudioSource> sources;

    void PlayClip(const engine::AudioClip* clip);
    void PlayDrop();
    void PlatAttack();
    void PlayDead();
    void PlayWalk();

protected:
    void Awake() override;
};
