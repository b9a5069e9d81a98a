#pragma once
#include "engine/core/Math.h"
#include "game/weapon/IWeaponeObject.h"
#include "game/weapon/RangedObject.h"

// A thrown javelin: flies point first and stays where it strikes, in a body part or in the ground.
class JavelinSpearObject : public RangedObject, public IWeaponeObject {
    REFLECT_TYPE(JavelinSpearObject)
    float force = 500;

    virtual void TakeDamage(const engine::Collision2D& collision);

protected:
    void FixedUpdate() override;
    void OnContact(const engine::Collision2D& collision) override;

private:
    engine::Vec3 lasPos{};
    bool follow = true;
};
