#pragma once
#include "game/weapon/RangedObject.h"

// A thrown lump: hurts the first body part it meets and tugs it along, then falls on through everything until
// its lifetime ends. Anything else it simply bounces off.
class ThrowObject : public RangedObject {
    REFLECT_TYPE(ThrowObject)
    float force = 500;

    virtual void OnCollision(const engine::Collision2D& collision);
    virtual void TakeDamage(const engine::Collision2D& collision);

protected:
    void OnContact(const engine::Collision2D& collision) override;
    // Damage, and a push towards the projectile.
    void Strike(BodyPath& part, const engine::Collision2D& collision);
};
