#pragma once
#include "game/weapon/GunVolley.h"
#include "game/weapon/TwoHandWeaponRevoler.h"

// A revolver held in both hands: the gun's patterns, ready on the first attacking frame, with its own pause
// between the rounds of a burst.
class RevolerController : public TwoHandWeaponRevoler, public GunVolley {
    REFLECT_TYPE(RevolerController)
    float burstDelay = 0.1f;

    void Shoot() override;
};
