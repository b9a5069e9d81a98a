/*
 * Runs the base class's Shoot first, then fires the volley with its own burstDelay.
 */
#include "game/weapon/RevolerController.h"

REFLECT(RevolerController, TwoHandWeaponRevoler) {
    GunVolley::ReflectVolley(t);
    t.Field("burstDelay", &RevolerController::burstDelay);
}

void RevolerController::Shoot() {
    TwoHandWeaponRevoler::Shoot();
    Volley(*this, burstDelay);
}
