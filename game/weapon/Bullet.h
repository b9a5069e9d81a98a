#pragma once
#include "engine/core/GameObject.h"
#include "game/weapon/Arrow.h"

// A fast round: bursts where it lands, leaves its streak to fade on its own, and is gone.
class Bullet : public Arrow {
    REFLECT_TYPE(Bullet)
    engine::AssetRef<engine::Template> hitExploisionPrefaps;
    engine::Ref<engine::GameObject> particleEffect;

    void OnCollision(const engine::Collision2D& collision) override;
    void TakeDamage(const engine::Collision2D& collision) override;

protected:
    void OnContact(const engine::Collision2D& collision) override;

private:
    void ReleaseTrail();
};
