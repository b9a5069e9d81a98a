/*
 * Routes an animal's sounds to two outputs: drop and death clips go to its own AudioSource through
 * PlayClip, bites and steps to the shared SoundManager.
 */
#include "game/actor/animals/AnimalSoundController.h"

#include "engine/core/GameObject.h"
#include "game/frontend/SoundManager.h"

REFLECT(AnimalSoundController, engine::Component) {
    t.Field("attack", &AnimalSoundController::attack)
        .Field("drop", &AnimalSoundController::drop)
        .Field("walk", &AnimalSoundController::walk)
        .Field("dead", &AnimalSoundController::dead)
        .Field("sources", &AnimalSoundController::sources);
    t.Method("PlayDrop", &AnimalSoundController::PlayDrop)
        .Method("PlatAttack", &AnimalSoundController::PlatAttack)
        .Method("PlayDead", &AnimalSoundController::PlayDead)
        .Method("PlayWalk", &AnimalSoundController::PlayWalk);
}

void AnimalSoundController::Awake() {
    // A source assigned beforehand is kept; the lookup only fills an empty field.
    if (!sources) sources = GetComponent<engine::AudioSource>();
}

void AnimalSoundController::PlayClip(const engine::AudioClip* clip) {
    if (sources && clip) sources->PlayOneShot(clip);
}

void AnimalSoundController::PlayDrop() { PlayClip(drop.get()); }

void AnimalSoundController::PlatAttack() {
    // Without a SoundManager the bite is silent; it does not fall back to the animal's own source.
    if (SoundManager::manager) SoundManager::manager->PlayHit(attack.get());
}

void AnimalSoundController::PlayDead() { PlayClip(dead.get()); }

void AnimalSoundController::PlayWalk() {
    if (SoundManager::manager) SoundManager::manager->PlayWalk(walk.get());
}
