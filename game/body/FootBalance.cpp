#include "game/body/FootBalance.h"

#include <cmath>

#include "engine/core/Math.h"

REFLECT(FootBalance, engine::Component) { t.Field("tolerance", &FootBalance::tolerance); }

void FootBalance::Start() { rb_ = GetComponent<engine::Rigidbody2D>(); }

void FootBalance::FixedUpdate() {
    if (!rb_) return;
    float tilt = engine::WrapAngle(rb_->rotation());
    if (std::fabs(tilt) > tolerance) rb_->MoveRotation(rb_->rotation() - tilt);
}
