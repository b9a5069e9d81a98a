#pragma once
#include "game/machine/WheeledMachine.h"

// The tank: fires shells straight out of its barrel and holds its tracks still while it fires.
class PanzerController : public WheeledMachine {
    REFLECT_TYPE(PanzerController)
    float bulletSpeed = 1;

    void Shoot() override;
    static constexpr float kLifetime = 3.0f;
};
