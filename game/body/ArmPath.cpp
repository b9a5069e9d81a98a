/*
 * Registers the arm part with reflection; its behaviour is inherited from LimbPath.
 */
#include "game/body/ArmPath.h"

REFLECT(ArmPath, LimbPath) {}

