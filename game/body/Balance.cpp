/*
 * Closes part of the angle to the target on each physics step, turning about the hinge or the
 * body's own centre.
 */
#include "game/body/Balance.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

REFLECT(Balance, engine::Component) {
    t.Field("targetRotation", &Balance::targetRotation)
        .Field("force", &Balance::force)
        .Field("aboutJoint", &Balance::aboutJoint);
}

float Balance::ShortTurn(float current, float target) {
    float delta = target - current;
    // Wraps into 0..360 first: from 350 to 10 the difference -340 becomes 20, and from 10 to 350
    // it is 340, returned as -20.
    delta = std::clamp(delta - std::floor(delta / 360.0f) * 360.0f, 0.0f, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

void Balance::Start() {
    rb = GetComponent<engine::Rigidbody2D>();
    hinge = GetComponent<engine::HingeJoint2D>();
}

void Balance::FixedUpdate() {
    if (!rb) return;
    // Capped at 1 so that a large force reaches the target without overshooting.
    float t = std::clamp(force * engine::Time::fixedDeltaTime, 0.0f, 1.0f);
    if (t <= 0) return;  // a zero force never turns the part
    float current = rb->rotation();
    float turned = current + ShortTurn(current, targetRotation) * t;
    if (aboutJoint > 0.5f && hinge && hinge->enabled())
        rb->MoveRotationAbout(turned, *hinge);
    else
        rb->MoveRotation(turned);
}
