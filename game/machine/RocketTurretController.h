#pragma once
#include "game/machine/WheeledMachine.h"

// A launcher on wheels that lobs rockets up and forward, and lets its wheels roll once it has stopped.
class RocketTurretController : public WheeledMachine {
    REFLECT_TYPE(RocketTurretController)
    float bulletSpeed = 1;

    void Shoot() override;
    static constexpr float kLifetime = 10.0f;

protected:
    Drive DriveSettings() const override { return {100, 1000, true}; }
};
