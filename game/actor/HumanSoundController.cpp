/*
 * Plays the drop clip on the fighter's own audio source, and hands the hit and walk clips to the
 * shared SoundManager, skipping them while there is none.
 */
#include "game/actor/HumanSoundController.h"

#include "engine/core/GameObject.h"
#include "game/frontend/SoundManager.h"

REFLECT(HumanSoundController, engine::Component) {
    t.Field("hit", &HumanSoundController::hit)
        .Field("drop", &HumanSoundController::drop)
        .Field("walk", &HumanSoundController::walk)
        .Field("sources", &HumanSoundController::sources);
    t.Method("PlayDrop", &HumanSoundController::PlayDrop)
        .Method("PlayHit", &HumanSoundController::PlayHit)
        .Method("PlayWalk", &HumanSoundController::PlayWalk);
}

void HumanSoundController::Awake() {
    // A source assigned beforehand is kept; otherwise one is looked up on the same object. If that
    // finds nothing, PlayClip stays silent.
    if (!sources) sources = GetComponent<engine::AudioSource>();
}

void HumanSoundController::PlayClip(const engine::AudioClip* clip) {
    if (sources && clip) sources->PlayOneShot(clip);
}

void HumanSoundController::PlayDrop() { PlayClip(drop.get()); }

void HumanSoundController::PlayHit() {
    if (SoundManager::manager) SoundManager::manager->PlayHit(hit.get());
}

void HumanSoundController::PlayWalk() {
    if (SoundManager::manager) SoundManager::manager->PlayWalk(walk.get());
}
