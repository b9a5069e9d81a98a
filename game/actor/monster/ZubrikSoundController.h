#pragma once
#include "game/actor/HumanSoundController.h"

// The toilet monster's sounds: a human fighter's, and the laser.
class ZubrikSoundController : public HumanSoundController {
    REFLECT_TYPE(ZubrikSoundController)
    engine::AssetRef<engine::AudioClip> lazerSound;

    void PlayLazerAttack();
};
