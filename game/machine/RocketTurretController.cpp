/*
 * Gives the rocket equal sideways and upward speed; only the sideways part follows TeamSign().
 */
#include "game/machine/RocketTurretController.h"

REFLECT(RocketTurretController, WheeledMachine) { t.Field("bulletSpeed", &RocketTurretController::bulletSpeed); }

void RocketTurretController::Shoot() { FireAlong({TeamSign() * bulletSpeed, bulletSpeed}, kLifetime); }
