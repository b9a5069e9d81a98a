/*
 * Replaces the inherited collision handler without calling it, so only hard contacts with the
 * ground have an effect here.
 */
#include "game/body/LowerLeg.h"

#include "game/actor/HumanSoundController.h"

REFLECT(LowerLeg, LimbPath) {}

void LowerLeg::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("ground") || !controller) return;
    // GetContact(0) needs at least one contact. A speed of exactly 9 stays silent.
    if (collision.contactCount() == 0) return;
    if (collision.GetContact(0).relativeVelocity.Length() > kLandingSpeed) PlayOwnerSound(&HumanSoundController::PlayDrop);
}
