#pragma once
#include "game/body/LimbPath.h"

// A hand. The owner'\''s weapon decides whether it can be hurt.
class HandPath : public LimbPath {
    REFLECT_TYPE(HandPath)
    void TakeDamage(int dmg) override;
};
