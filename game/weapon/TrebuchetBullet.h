#pragma once
#include "game/weapon/Projectile.h"

// A siege engine's boulder: hurts and hurls whatever body part it lands on, and breaks apart at its first
// touch.
class TrebuchetBullet : public Projectile {
    REFLECT_TYPE(TrebuchetBullet)
    engine::AssetRef<engine::Template> distroyEffect;
    int damage = 0;

    virtual void TakeDamage(const engine::Collision2D& collision);
    static constexpr float kPush = 3000;

protected:
    void OnContact(const engine::Collision2D& collision) override;

private:
    void BreakApart();
};
