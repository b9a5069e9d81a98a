/*
 * Fires along a diagonal: bulletSpeed upward, and the same times TeamSign() sideways.
 */
#include "game/machine/DestroyerController.h"

REFLECT(DestroyerController, WheeledMachine) { t.Field("bulletSpeed", &DestroyerController::bulletSpeed); }

void DestroyerController::Shoot() { FireAlong({TeamSign() * bulletSpeed, bulletSpeed}, kLifetime); }
