#include "game/machine/Bom.h"

#include "engine/physics/Rigidbody2D.h"

REFLECT(Bom, Hazard) { t.Field("fx", &Bom::fx); }

// A first body part sets off the narrow blast; anything else, or anything once the narrow one went, the wide.
void Bom::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (PartOf(collision) && !triggered()) {
        TakeDamage(collision);
        return;
    }
    WideBlast();
}

void Bom::TakeDamage(const engine::Collision2D& collision) {
    if (!Trigger()) return;
    Blast(fx, kNarrowRadius, AwayFromContact(collision, kPush));
}

void Bom::WideBlast() {
    if (wideDone_) return;
    wideDone_ = true;
    WentOff();
    Blast(fx, kWideRadius, [](engine::Rigidbody2D& body) {
        body.AddForceAtPosition({0, -kPush}, body.transform().position().xy());
    });
}
