#pragma once
#include "game/weapon/ThrowObject.h"

// A thrown dart: sticks in the body part it strikes and drops its trail; bounces off anything else.
class NinjaDartObject : public ThrowObject {
    REFLECT_TYPE(NinjaDartObject)

    void TakeDamage(const engine::Collision2D& collision) override;
};
