/*
 * Fires when the holder attacks: equipping hooks Shot to that attack, and Shot looses a round,
 * then adds the sound and flash.
 */
#include "game/weapon/PistolController.h"

#include "game/actor/HumanActorController.h"
#include "game/actor/HumanSoundController.h"
#include "game/weapon/BowController.h"

REFLECT(PistolController, WeaponController) {
    t.Field("shootPoint", &PistolController::shootPoint)
        .Field("m_arrow", &PistolController::m_arrow)
        .Field("shootFX", &PistolController::shootFX)
        .Field("bulletSpeed", &PistolController::bulletSpeed);
}

void PistolController::OnBeginEquip(HumanActorController* controller) {
    holder = controller;
    rangedController = BowController::ListenToAttack(*this, controller, &PistolController::Shot);
}

// Shots arrive through the hook set in OnBeginEquip, so there is nothing to do per update.
void PistolController::UpdateController() {}

void PistolController::Shot() {
    if (!holder) return;
    // No round means no sound and no flash either.
    if (!BowController::Loose(*this, m_arrow, shootPoint, bulletSpeed)) return;
    HumanSoundController* sound = holder->soundController ? holder->soundController.get()
                                                          : holder->GetComponent<HumanSoundController>();
    if (sound && wp) sound->PlayClip(wp->attackSound.get());
    if (shootFX) shootFX->Emit(1);
}
