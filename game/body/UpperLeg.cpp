/*
 * Registers the type under LimbPath; it adds no behaviour of its own.
 */
#include "game/body/UpperLeg.h"

REFLECT(UpperLeg, LimbPath) {}

