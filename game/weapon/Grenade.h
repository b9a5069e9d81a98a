#pragma once
#include "game/weapon/Throw.h"

// Grenades thrown straight ahead by the holder's side; each lasts a moment unless it strikes first.
class Grenade : public Throw {
    REFLECT_TYPE(Grenade)
    void Throww() override;
    void SetWeaponeDirection(float direction) override;

    static constexpr float kFuse = 0.95f;
};
