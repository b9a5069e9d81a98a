/*
 * Registers the component with reflection; it has no fields of its own.
 */
#include "game/weapon/WeaponPath.h"

REFLECT(WeaponPath, engine::Component) {}
