/*
 * On contact the shell stops, gives up its body, hurts the part if there is one, and explodes.
 * Every path ends in Explode, which spawns the effect and removes the object.
 */
#include "game/weapon/PanzerBullet.h"

#include "game/body/BodyPath.h"

REFLECT(PanzerBullet, Projectile) {
    t.Field("exploision", &PanzerBullet::exploision)
        .Field("damage", &PanzerBullet::damage)
        .Field("lookToVelocity", &PanzerBullet::lookToVelocity);
}

void PanzerBullet::FixedUpdate() {
    Projectile::FixedUpdate();
    if (lookToVelocity) FaceTravel(lasPos, transform());
}

void PanzerBullet::OnContact(const engine::Collision2D& collision) {
    StopMoving();
    LoseBody(true);
    if (PartOf(collision))
        TakeDamage(collision);
    else
        Explode();
}

void PanzerBullet::TakeDamage(const engine::Collision2D& collision) {
    BodyPath* part = PartOf(collision);
    // Several contacts can arrive in one step, before the queued removal happens; the flag lets
    // only the first part be hurt.
    if (!part || currentTakeDamage) return;
    currentTakeDamage = true;
    Hurt(*part, collision, damage, -kPush);
    StickTo(collision);
    Explode();
}

void PanzerBullet::Explode() {
    if (gameObject().destroyQueued()) return;  // one blast, however many touches the step reported
    Spawn(exploision, transform().position(), transform().rotation());
    Vanish();
}
