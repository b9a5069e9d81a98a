/*
 * Goes off for body parts only; Trigger stops a second contact from causing another blast.
 */
#include "game/machine/Landmine.h"

REFLECT(Landmine, Hazard) { t.Field("fx", &Landmine::fx); }

void Landmine::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (PartOf(collision)) TakeDamage(collision);
}

void Landmine::TakeDamage(const engine::Collision2D& collision) {
    if (!Trigger()) return;
    Blast(fx, kRadius, AwayFromContact(collision, kPush));
}
