#pragma once
#include "engine/core/Math.h"
#include "game/weapon/IWeaponeObject.h"
#include "game/weapon/RangedObject.h"

// A thrown charge: explodes at its first touch; sticks in a body part, vanishes on anything else. One that
// touches nothing is gone with its short lifetime, unexploded.
class GrenadeObject : public RangedObject, public IWeaponeObject {
    REFLECT_TYPE(GrenadeObject)
    engine::AssetRef<engine::Template> hitExploisionPrefaps;
    float force = 500;

    virtual void TakeDamage(const engine::Collision2D& collision);

protected:
    void FixedUpdate() override;
    void OnContact(const engine::Collision2D& collision) override;

private:
    engine::Vec3 lasPos{};
    bool follow = true;
};
