/*
 * Turns the javelin along its travel each fixed step until the first contact. A body part is then
 * hurt and carries it along; anything else just costs it its body.
 */
#include "game/weapon/JavelinSpearObject.h"

#include "game/body/BodyPath.h"

REFLECT(JavelinSpearObject, RangedObject) { t.Field("force", &JavelinSpearObject::force); }

void JavelinSpearObject::FixedUpdate() {
    RangedObject::FixedUpdate();
    if (follow) FaceTravel(lasPos, transform());
}

void JavelinSpearObject::OnContact(const engine::Collision2D& collision) {
    // Keeps the angle it struck at.
    follow = false;
    if (PartOf(collision))
        TakeDamage(collision);
    else
        LoseBody();
}

void JavelinSpearObject::TakeDamage(const engine::Collision2D& collision) {
    BodyPath* part = PartOf(collision);
    if (!part) return;
    Hurt(*part, collision, RollDamage(), -force);
    LoseBody();
    StickTo(collision);
}
