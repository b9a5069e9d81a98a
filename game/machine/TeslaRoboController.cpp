/*
 * Turns each new contact with a body part into random damage and a push, while driving and firing
 * stay with WheeledMachine.
 */
#include "game/machine/TeslaRoboController.h"

#include "engine/core/Random.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/DamageSource.h"
#include "game/body/BodyPath.h"

REFLECT(TeslaRoboController, WheeledMachine) {}

// Every touch shocks, with no cooldown; the layer matrix keeps its own side out of reach.
void TeslaRoboController::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject) return;
    auto* part = collision.gameObject->GetComponent<BodyPath>();
    if (!part) return;
    {
        // Covers the damage call alone, so the hit is made with this machine as its source.
        DamageSource::Scope scope(this);
        part->TakeDamage(engine::Random::RangeInclusive(kShockMin, kShockMax));
    }
    if (collision.rigidbody && collision.contactCount() > 0) {
        // One push against the normal of the first contact; applied at that point, an off-centre
        // touch also turns the body.
        const engine::ContactPoint2D& contact = collision.GetContact(0);
        collision.rigidbody->AddForceAtPosition(contact.normal * -kShockPush, contact.point);
    }
}
