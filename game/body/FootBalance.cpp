/*
 * Resets the foot's rotation to 0 on either side of level; a tilt exactly equal to the tolerance
 * stays.
 */
#include "game/body/FootBalance.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

REFLECT(FootBalance, engine::Component) { t.Field("tolerance", &FootBalance::tolerance); }

void FootBalance::FixedUpdate() {
    if (std::fabs(engine::WrapAngle(transform().rotation())) > tolerance) transform().SetRotation(0);
}
