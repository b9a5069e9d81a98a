/*
 * Adds a laser clip to the human sound set and plays it through the PlayClip helper.
 */
#include "game/actor/monster/ZubrikSoundController.h"

REFLECT(ZubrikSoundController, HumanSoundController) {
    t.Field("lazerSound", &ZubrikSoundController::lazerSound);
    t.Method("PlayLazerAttack", &ZubrikSoundController::PlayLazerAttack);
}

void ZubrikSoundController::PlayLazerAttack() { PlayClip(lazerSound.get()); }
