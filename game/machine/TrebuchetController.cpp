/*
 * Splits a shot in two: Shoot() only starts the animation, and TrebuchetShot() plays the sound and
 * launches.
 */
#include "game/machine/TrebuchetController.h"

#include "engine/core/Log.h"

REFLECT(TrebuchetController, WheeledMachine) {
    t.Method("TrebuchetShot", &TrebuchetController::TrebuchetShot).Method("Shoot", &TrebuchetController::Shoot);
}

void TrebuchetController::Start() {
    WheeledMachine::Start();
    canim = GetComponent<engine::Animator>();
}

void TrebuchetController::Shoot() {
    // The base loop has already reset its timer, so without an animator this warning returns after
    // every delayTime.
    if (!canim) {
        engine::Log::Warning(gameObject().name + ": no throwing animation, the trebuchet cannot fire");
        return;
    }
    canim->SetTrigger("fire");
}

void TrebuchetController::TrebuchetShot() {
    PlayShootSound();
    LaunchAtFixedAngle(kLifetime);
}
