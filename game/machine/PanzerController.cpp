/*
 * Fires one shell forward at 10 to 14 times bulletSpeed.
 */
#include "game/machine/PanzerController.h"

REFLECT(PanzerController, WheeledMachine) { t.Field("bulletSpeed", &PanzerController::bulletSpeed); }

void PanzerController::Shoot() { FireForward(bulletSpeed, 10, 14, kLifetime); }
