/*
 * Fires one shot forward at 30 to 34 times bulletSpeed, removed after 3 s.
 */
#include "game/machine/MedievelCannonController.h"

REFLECT(MedievelCannonController, WheeledMachine) { t.Field("bulletSpeed", &MedievelCannonController::bulletSpeed); }

void MedievelCannonController::Shoot() { FireForward(bulletSpeed, 30, 34, kLifetime); }
