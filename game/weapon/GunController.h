#pragma once
#include "game/weapon/GunVolley.h"
#include "game/weapon/TwoHandWeapon.h"

// A two-handed gun: fires its pattern every delay while its holder attacks, the first after one delay.
class GunController : public TwoHandWeapon, public GunVolley {
    REFLECT_TYPE(GunController)
    void Shoot() override;

    static constexpr float kBurstDelay = 0.1f;
};
