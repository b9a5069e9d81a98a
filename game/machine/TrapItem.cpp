/*
 * Springs on a body part, hurts it and then hangs on it until removed. A collision is passed on
 * only if it involves a part, and TakeDamage() does the rest in one go.
 */
#include "game/machine/TrapItem.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/body/BodyPath.h"

REFLECT(TrapItem, Hazard) { t.Field("trapActive", &TrapItem::trapActive); }

void TrapItem::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (PartOf(collision)) TakeDamage(collision);
}

void TrapItem::TakeDamage(const engine::Collision2D& collision) {
    BodyPath* part = PartOf(collision);
    // The part is tested first, so a touch on anything else never reaches Trigger().
    if (!part || !Trigger()) return;
    auto animators = GetComponentsInChildren<engine::Animator>();
    if (!animators.empty()) animators.front()->SetTrigger("trap");
    part->TakeDamage(DrawDamage());
    if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(trapActive);
    // Without a rigidbody and collider of its own, the trap follows its new parent instead of
    // moving and colliding by itself.
    if (auto* body = GetComponent<engine::Rigidbody2D>()) engine::Destroy(body);
    if (auto* collider = GetComponent<engine::Collider2D>()) engine::Destroy(collider);
    transform().SetParent(&part->transform());
    engine::Destroy(&gameObject(), kHangSeconds);
}
