#pragma once
#include "game/weapon/WeaponController.h"

// A named melee weapon that behaves exactly as a plain weapon object.
class Stable_Ceberus : public WeaponController {
    REFLECT_TYPE(Stable_Ceberus)
};
