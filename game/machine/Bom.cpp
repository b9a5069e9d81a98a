/*
 * Picks the blast by what was struck: radius 1 for a body part, 5 for anything else.
 */
#include "game/machine/Bom.h"

#include "engine/physics/Rigidbody2D.h"

REFLECT(Bom, Hazard) { t.Field("fx", &Bom::fx); }

void Bom::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (triggered()) return;
    if (PartOf(collision)) {
        TakeDamage(collision);
        return;
    }
    // The result needs no test, since triggered() was checked above. The body part branch leaves
    // this call to TakeDamage, which would return early if the bomb were already marked.
    Trigger();
    Blast(fx, kWideRadius, [](engine::Rigidbody2D& body) {
        body.AddForceAtPosition({0, -kPush}, body.transform().position().xy());
    });
}

void Bom::TakeDamage(const engine::Collision2D& collision) {
    if (!Trigger()) return;
    Blast(fx, kNarrowRadius, AwayFromContact(collision, kPush));
}
