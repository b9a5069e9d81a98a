/*
 * Passes a touch on a body part to WeaponController's Strike, with the record and holder taken
 * from the linked controller. A single flag covers all contacts, so the end of any collision, even
 * with something else, allows the next hit.
 */
#include "game/weapon/WeaponElement.h"

#include "engine/core/GameObject.h"
#include "game/body/BodyPath.h"
#include "game/weapon/WeaponController.h"

REFLECT(WeaponElement, engine::Component) { t.Field("controller", &WeaponElement::controller); }

void WeaponElement::OnCollisionEnter2D(const engine::Collision2D& collision) {
    BodyPath* part = collision.gameObject ? collision.gameObject->GetComponent<BodyPath>() : nullptr;
    if (!part || currentTakeDamage) return;
    currentTakeDamage = true;
    // Without a controller the roll is 0 and the source null, but the push can still happen.
    const WeaponData* wp = controller ? controller->wp : nullptr;
    WeaponController::Strike(*part, collision, WeaponController::RollDamage(wp),
                             controller ? controller->holder.get() : nullptr);
}

void WeaponElement::OnCollisionExit2D(const engine::Collision2D&) { currentTakeDamage = false; }
