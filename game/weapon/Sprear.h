#pragma once
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/weapon/IWeaponeObject.h"
#include "game/weapon/Projectile.h"

// A machine's spear: flies point first (its visible part turns), stops dead at its first touch and stays
// there, hurting a body part once with its own damage and hanging in it.
class Sprear : public Projectile, public IWeaponeObject {
    REFLECT_TYPE(Sprear)
    engine::Ref<engine::Transform> visible;
    int damage = 0;

    virtual void TakeDamage(const engine::Collision2D& collision);
    static constexpr float kPush = 200;

protected:
    void FixedUpdate() override;
    void OnContact(const engine::Collision2D& collision) override;

private:
    engine::Vec3 lasPos{};
    bool follow = true;
    bool currentTakeDamage = false;
};
