/*
 * Splits each contact into a damage step, taken only for a body part, and a collision step that
 * subclasses may override. Damage ends by destroying the collider and this component, while the
 * object itself stays.
 */
#include "game/weapon/ThrowObject.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "game/body/BodyPath.h"

REFLECT(ThrowObject, RangedObject) { t.Field("force", &ThrowObject::force); }

void ThrowObject::OnContact(const engine::Collision2D& collision) {
    // Damage goes first, since an override such as StaffBullet's ends with Vanish.
    if (PartOf(collision)) TakeDamage(collision);
    OnCollision(collision);
}

void ThrowObject::OnCollision(const engine::Collision2D&) {}

void ThrowObject::Strike(BodyPath& part, const engine::Collision2D& collision) {
    Hurt(part, collision, RollDamage(), force);
}

void ThrowObject::TakeDamage(const engine::Collision2D& collision) {
    BodyPath* part = PartOf(collision);
    if (!part) return;
    Strike(*part, collision);
    if (auto* collider = GetComponent<engine::Collider2D>()) engine::Destroy(collider);
    engine::Destroy(this);
}
