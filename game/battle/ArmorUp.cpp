/*
 * Registers the armour marker for reflection, without fields or methods.
 */
#include "game/battle/ArmorUp.h"

REFLECT(ArmorUp, engine::Component) {}
