/*
 * Points an arrow along its flight and decides its end. OnContact calls the OnCollision hook, then
 * TakeDamage for a body part or Vanish for anything else.
 */
#include "game/weapon/Arrow.h"

#include <cmath>

#include "game/body/BodyPath.h"

REFLECT(Arrow, RangedObject) {
    t.Field("soundSource", &Arrow::soundSource)
        .Field("hitClip", &Arrow::hitClip)
        .Field("force", &Arrow::force)
        .Field("faceFlight", &Arrow::faceFlight);
}

void Arrow::FixedUpdate() {
    RangedObject::FixedUpdate();
    engine::Rigidbody2D* rb = body();
    if (!faceFlight || ended() || !rb || !rb->simulated) return;
    engine::Vec2 v = rb->velocity();
    // At a speed of 0.01 or less the direction means little, so the old angle stays. A velocity of
    // (5, -5) gives -45 degrees.
    if (v.SqrLength() > 1e-4f) transform().SetRotation(std::atan2(v.y, v.x) * 180.0f / 3.14159265f);
}

void Arrow::OnContact(const engine::Collision2D& collision) {
    OnCollision(collision);
    if (PartOf(collision))
        TakeDamage(collision);
    else
        Vanish();
}

void Arrow::OnCollision(const engine::Collision2D&) {}

void Arrow::TakeDamage(const engine::Collision2D& collision) {
    BodyPath* part = PartOf(collision);
    if (!part) return;
    Hurt(*part, collision, RollDamage(), -force);
    StopMoving();
    LoseBody();
    StickTo(collision);
    if (soundSource && hitClip) soundSource->PlayOneShot(hitClip);
}
