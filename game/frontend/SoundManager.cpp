/*
 * Plays one-shot sounds through a single audio source. Update adds the frame time to one counter
 * per limited kind, and PlayLimited compares that counter with the kind's delay before passing the
 * clip on. The play and drop sounds go straight to PlaySound and are not limited.
 */
#include "game/frontend/SoundManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

REFLECT(SoundManager, engine::Component) {
    t.Field("hitDelay", &SoundManager::hitDelay)
        .Field("walkDelay", &SoundManager::walkDelay)
        .Field("sources", &SoundManager::sources)
        .Field("keyButton", &SoundManager::keyButton)
        .Field("playSound", &SoundManager::playSound)
        .Field("dropCharacter", &SoundManager::dropCharacter)
        .Field("pickup", &SoundManager::pickup);
    t.Method("KeyButtonClick", &SoundManager::KeyButtonClick)
        .Method("PickUp", &SoundManager::PickUp)
        .Method("PlayPlaySound", &SoundManager::PlayPlaySound)
        .Method("DropCharacter", &SoundManager::DropCharacter);
}

void SoundManager::Awake() {
    // A second instance removes itself and leaves manager pointing at the first, which stays the
    // one in use.
    if (manager && manager.get() != this) {
        engine::Destroy(this);
        return;
    }
    manager = this;
    if (!sources) sources = GetComponent<engine::AudioSource>();
}

void SoundManager::Update() {
    float dt = engine::Time::deltaTime;
    deltaHit += dt;
    deltaWalk += dt;
    deltaClick += dt;
    deltaPickup += dt;
}

void SoundManager::PlayLimited(const engine::AudioClip* clip, float& elapsed, float limit) {
    // A dropped request does not reset the counter: with a delay of 0.5, a hit at 0.3 is lost and
    // one at 0.6 plays and starts the count again.
    if (elapsed <= limit) return;
    elapsed = 0;
    PlaySound(clip);
}

void SoundManager::PlayHit(const engine::AudioClip* hit) { PlayLimited(hit, deltaHit, hitDelay); }
void SoundManager::PlayWalk(const engine::AudioClip* walk) { PlayLimited(walk, deltaWalk, walkDelay); }
void SoundManager::KeyButtonClick() { PlayLimited(keyButton.get(), deltaClick, clickDelay); }
void SoundManager::PickUp() { PlayLimited(pickup.get(), deltaPickup, delayPickup); }
void SoundManager::PlayPlaySound() { PlaySound(playSound.get()); }
void SoundManager::DropCharacter() { PlaySound(dropCharacter.get()); }

void SoundManager::PlaySound(const engine::AudioClip* sound) {
    if (sources && sound) sources->PlayOneShot(sound);
}
