#pragma once
#include "game/weapon/ThrowObject.h"

// A bolt of the magic staff: hurts and tugs the part it meets like a thrown lump, and bursts on every touch.
class StaffBullet : public ThrowObject {
    REFLECT_TYPE(StaffBullet)
    engine::AssetRef<engine::Template> hitEffect;

    void OnCollision(const engine::Collision2D& collision) override;
    void TakeDamage(const engine::Collision2D& collision) override;
};
