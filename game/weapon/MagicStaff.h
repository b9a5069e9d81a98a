#pragma once
#include "game/weapon/TwoHandWeapon.h"

// A staff held in both hands that looses a slow bolt every delay while its holder attacks.
class MagicStaff : public TwoHandWeapon {
    REFLECT_TYPE(MagicStaff)
    void Shoot() override;
    void UpdateController() override;

    static constexpr float kLifetime = 3;
};
