/*
 * Hurts the body part it strikes, then strips the dart down to a plain object that rides on that
 * part.
 */
#include "game/weapon/NinjaDartObject.h"

#include "engine/core/Engine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/body/BodyPath.h"

REFLECT(NinjaDartObject, ThrowObject) {}

void NinjaDartObject::TakeDamage(const engine::Collision2D& collision) {
    BodyPath* part = PartOf(collision);
    if (!part) return;
    Hurt(*part, collision, RollDamage(), -force);
    // LoseBody gives up just the first collider it finds, so the circle is named here.
    if (auto* circle = GetComponent<engine::CircleCollider2D>()) engine::Destroy(circle);
    LoseBody();
    StickTo(collision);
    // The trail is whatever draws the dart's wake on its own object.
    if (auto* trail = GetComponent<engine::ParticleSystem>()) engine::Destroy(trail);
    if (auto* trail = GetComponent<engine::LineRenderer>()) engine::Destroy(trail);
    // Removes this component alone; the dart object stays stuck in the part.
    engine::Destroy(this);
}
