/*
 * Turns the spear along its flight, then at first contact stops it, drops its body and sticks it
 * in a struck part.
 */
#include "game/weapon/Sprear.h"

#include "game/body/BodyPath.h"

REFLECT(Sprear, Projectile) { t.Field("visible", &Sprear::visible).Field("damage", &Sprear::damage); }

void Sprear::FixedUpdate() {
    Projectile::FixedUpdate();
    // Turns the separate visible transform when set, otherwise the whole object.
    if (follow) FaceTravel(lasPos, visible ? *visible : transform());
}

void Sprear::OnContact(const engine::Collision2D& collision) {
    follow = false;
    StopMoving();
    LoseBody(true);
    if (PartOf(collision)) TakeDamage(collision);
}

void Sprear::TakeDamage(const engine::Collision2D& collision) {
    BodyPath* part = PartOf(collision);
    // Only the first part touched is hurt.
    if (!part || currentTakeDamage) return;
    currentTakeDamage = true;
    Hurt(*part, collision, damage, -kPush);
    StickTo(collision);
}
