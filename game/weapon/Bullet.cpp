/*
 * Ends a bullet at its first contact: OnContact spawns the burst, hurts a body part if one was
 * struck, and then makes the bullet vanish in either case.
 */
#include "game/weapon/Bullet.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/body/BodyPath.h"

REFLECT(Bullet, Arrow) {
    t.Field("hitExploisionPrefaps", &Bullet::hitExploisionPrefaps).Field("particleEffect", &Bullet::particleEffect);
}

void Bullet::OnContact(const engine::Collision2D& collision) {
    OnCollision(collision);
    if (PartOf(collision)) TakeDamage(collision);
    Vanish();
}

void Bullet::OnCollision(const engine::Collision2D&) { Spawn(hitExploisionPrefaps, transform().position(), 0); }

void Bullet::TakeDamage(const engine::Collision2D& collision) {
    BodyPath* part = PartOf(collision);
    if (!part) return;
    // Without a record there is no damage, yet OnContact still bursts and removes the bullet.
    if (!record()) {
        engine::Log::Warning(gameObject().name + ": a bullet without a firing weapon hurts nothing");
        return;
    }
    Hurt(*part, collision, RollDamage(), -force);
    ReleaseTrail();
}

// The streak stays where it is and fades out instead of vanishing with the bullet.
void Bullet::ReleaseTrail() {
    engine::GameObject* trail = particleEffect.get();
    if (!trail) return;
    // Detached before OnContact calls Vanish, so the trail is not removed with its parent; two
    // seconds are left for the fade.
    trail->transform().SetParent(nullptr, true);
    for (auto* particles : trail->GetComponentsInChildren<engine::ParticleSystem>()) particles->Stop();
    engine::Destroy(trail, 2.0f);
}
