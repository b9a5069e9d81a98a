#pragma once
#include "game/machine/Hazard.h"

// A bomb that goes off at its first contact: narrow when that contact is a body part (it hurts what it
// struck and the parts right beside it, pushed away from the strike), wide when it is anything else (every
// part within 5 units, pushed down). Later contacts find it spent.
class Bom : public Hazard {
    REFLECT_TYPE(Bom)
    engine::AssetRef<engine::Template> fx;

    void TakeDamage(const engine::Collision2D& collision) override;

    static constexpr float kNarrowRadius = 1, kWideRadius = 5;
    static constexpr float kPush = 200;

protected:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};
