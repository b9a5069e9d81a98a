#pragma once
#include "game/weapon/Throw.h"

// A bundle of javelins: three leave the hand at once, each at its own speed and slope.
class JavelinSpear : public Throw {
    REFLECT_TYPE(JavelinSpear)
    void Throww() override;
    void SetWeaponeDirection(float direction) override;

    static constexpr int kPerThrow = 3;
};
