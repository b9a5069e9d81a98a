/*
 * Overwrites the foot's rotation with zero, discarding the tilt gained since the last step.
 */
#include "game/body/FootBalance.h"

#include "engine/core/Transform.h"

REFLECT(FootBalance, engine::Component) {}

void FootBalance::FixedUpdate() { transform().SetRotation(0); }
