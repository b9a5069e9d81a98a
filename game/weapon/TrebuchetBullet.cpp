/*
 * Stops the boulder on contact, hurts the body part it met if there is one, then spawns the debris
 * and vanishes.
 */
#include "game/weapon/TrebuchetBullet.h"

#include "game/body/BodyPath.h"

REFLECT(TrebuchetBullet, Projectile) {
    t.Field("distroyEffect", &TrebuchetBullet::distroyEffect).Field("damage", &TrebuchetBullet::damage);
}

void TrebuchetBullet::OnContact(const engine::Collision2D& collision) {
    StopMoving();
    LoseBody(true);
    if (PartOf(collision)) TakeDamage(collision);
    BreakApart();
}

void TrebuchetBullet::TakeDamage(const engine::Collision2D& collision) {
    // A positive push tugs towards the projectile, as in ThrowObject; the minus sign hurls the
    // part away.
    if (BodyPath* part = PartOf(collision)) Hurt(*part, collision, damage, -kPush);
}

void TrebuchetBullet::BreakApart() {
    if (gameObject().destroyQueued()) return;  // one cloud of debris, however many touches the step reported
    Spawn(distroyEffect, transform().position(), 0);
    Vanish();
}
