/*
 * Turns a grenade along its travel until first contact, then spawns the explosion and either hurts
 * and sticks to a body part or vanishes.
 */
#include "game/weapon/GrenadeObject.h"

#include "game/body/BodyPath.h"

REFLECT(GrenadeObject, RangedObject) {
    t.Field("hitExploisionPrefaps", &GrenadeObject::hitExploisionPrefaps).Field("force", &GrenadeObject::force);
}

void GrenadeObject::FixedUpdate() {
    RangedObject::FixedUpdate();
    if (follow) FaceTravel(lasPos, transform());
}

void GrenadeObject::OnContact(const engine::Collision2D& collision) {
    Spawn(hitExploisionPrefaps, transform().position(), 0);
    // Stops FixedUpdate from turning the grenade once it hangs in a part.
    follow = false;
    if (PartOf(collision))
        TakeDamage(collision);
    else
        Vanish();
}

void GrenadeObject::TakeDamage(const engine::Collision2D& collision) {
    BodyPath* part = PartOf(collision);
    if (!part) return;
    Hurt(*part, collision, RollDamage(), -force);
    LoseBody();
    StickTo(collision);
}
