/*
 * Fires through LaunchAtFixedAngle and plays the sound only when that returns true.
 */
#include "game/machine/BalistaController.h"

REFLECT(BalistaController, WheeledMachine) { t.Field("autoAttack", &BalistaController::autoAttack); }

void BalistaController::Shoot() {
    if (LaunchAtFixedAngle(kLifetime)) PlayShootSound();
}
