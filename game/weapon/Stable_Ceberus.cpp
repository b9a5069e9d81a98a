/*
 * Registers the type with reflection and adds no fields or behaviour.
 */
#include "game/weapon/Stable_Ceberus.h"

REFLECT(Stable_Ceberus, WeaponController) {}
