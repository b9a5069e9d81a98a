/*
 * Runs the common part death first, then reports this limb to its controller, if it has one.
 */
#include "game/body/LimbPath.h"

REFLECT(LimbPath, BodyPath) {}

void LimbPath::Dead() {
    BodyPath::Dead();
    if (controller) controller->PartiallyDead(this);
}
