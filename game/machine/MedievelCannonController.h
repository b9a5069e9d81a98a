#pragma once
#include "game/machine/WheeledMachine.h"

// A cannon on a wooden carriage: fast round shot out of the barrel; its wheels roll freely once it stops.
class MedievelCannonController : public WheeledMachine {
    REFLECT_TYPE(MedievelCannonController)
    float bulletSpeed = 1;

    void Shoot() override;
    static constexpr float kLifetime = 3.0f;

protected:
    Drive DriveSettings() const override { return {100, 1000, true}; }
};
