#pragma once
#include "game/machine/WheeledMachine.h"

// A bolt thrower on wheels: one bolt up and forward per shot. Set to attack on its own, it stays where it
// was placed and fires at its target from any distance. Its wheels stay on when it is destroyed.
class BalistaController : public WheeledMachine {
    REFLECT_TYPE(BalistaController)
    bool autoAttack = false;

    void Shoot() override;
    static constexpr float kLifetime = 5.0f;

protected:
    Drive DriveSettings() const override { return {100, 1000, true}; }
    bool Approaches(float distance) const override { return !autoAttack && WheeledMachine::Approaches(distance); }
    bool KeepsWheelsWhenDestroyed() const override { return true; }
};
