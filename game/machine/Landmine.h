#pragma once
#include "game/machine/Hazard.h"

// A mine resting on the ground that goes off when a body part steps on it: the parts right around it are
// hurt and thrown away from the step. Anything else that touches it (the ground, a thrown object, a wheel)
// leaves it armed.
class Landmine : public Hazard {
    REFLECT_TYPE(Landmine)
    engine::AssetRef<engine::Template> fx;

    void TakeDamage(const engine::Collision2D& collision) override;

    static constexpr float kRadius = 1;
    static constexpr float kPush = 200;

protected:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};
