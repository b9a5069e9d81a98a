/*
 * Fires each Shoot through the shared volley code, with kBurstDelay as its delay.
 */
#include "game/weapon/GunController.h"

REFLECT(GunController, TwoHandWeapon) { GunVolley::ReflectVolley(t); }

void GunController::Shoot() { Volley(*this, kBurstDelay); }
