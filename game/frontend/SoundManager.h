#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/data/Resources.h"

// The scene's one player of short sounds. Hits, footsteps, clicks and pick-ups are rate-limited across the
// whole scene: a request within the limit of the last accepted one of its kind is dropped, not queued.
class SoundManager : public engine::Component {
    REFLECT_TYPE(SoundManager)
    static inline engine::Ref<SoundManager> manager;

    float hitDelay = 0.5f;
    float walkDelay = 0.5f;
    engine::Ref<engine::AudioSource> sources;
    engine::AssetRef<engine::AudioClip> keyButton;
    engine::AssetRef<engine::AudioClip> playSound;
    engine::AssetRef<engine::AudioClip> dropCharacter;
    engine::AssetRef<engine::AudioClip> pickup;

    void PlayHit(const engine::AudioClip* hit);
    void PlayWalk(const engine::AudioClip* walk);
    void KeyButtonClick();
    void PickUp();
    void PlayPlaySound();
    void DropCharacter();
    void PlaySound(const engine::AudioClip* sound);

protected:
    void Awake() override;
    void Update() override;

private:
    // Plays when more than `limit` seconds passed since the last accepted play of this kind.
    void PlayLimited(const engine::AudioClip* clip, float& elapsed, float limit);

    float delayPickup = 0.1f;
    float deltaPickup = 0;
    float clickDelay = 0.1f;
    float deltaClick = 0;
    float deltaHit = 0;
    float deltaWalk = 0;
};
