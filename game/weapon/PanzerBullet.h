#pragma once
#include "engine/core/Math.h"
#include "game/weapon/IWeaponeObject.h"
#include "game/weapon/Projectile.h"

// A war machine's shell: explodes at its first touch, hurting only the first body part it meets.
class PanzerBullet : public Projectile, public IWeaponeObject {
    REFLECT_TYPE(PanzerBullet)
    engine::AssetRef<engine::Template> exploision;
    int damage = 0;
    bool lookToVelocity = false;

    virtual void TakeDamage(const engine::Collision2D& collision);
    static constexpr float kPush = 100;

protected:
    void FixedUpdate() override;
    void OnContact(const engine::Collision2D& collision) override;

private:
    void Explode();
    bool currentTakeDamage = false;
    engine::Vec3 lasPos{};
};
