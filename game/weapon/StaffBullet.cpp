/*
 * Sends a hit through the inherited damage step, then spawns the burst effect and ends with
 * Vanish.
 */
#include "game/weapon/StaffBullet.h"

#include "game/body/BodyPath.h"

REFLECT(StaffBullet, ThrowObject) { t.Field("hitEffect", &StaffBullet::hitEffect); }

void StaffBullet::TakeDamage(const engine::Collision2D& collision) { ThrowObject::TakeDamage(collision); }

void StaffBullet::OnCollision(const engine::Collision2D& collision) {
    engine::Vec3 at = transform().position();
    // A touch without contact points bursts at the bolt's own position.
    if (collision.contactCount() > 0) at = {collision.GetContact(0).point.x, collision.GetContact(0).point.y, 0};
    Spawn(hitEffect, at, 0);
    Vanish();
}
