#pragma once
#include "game/machine/WheeledMachine.h"

// A walking coil on wheels: lobs charged bolts (the machine's default shot) and shocks every enemy part
// its hull touches.
class TeslaRoboController : public WheeledMachine {
    REFLECT_TYPE(TeslaRoboController)

    static constexpr int kShockMin = 200, kShockMax = 209;  // both included
    static constexpr float kShockPush = 200;

protected:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};
