#pragma once
#include "game/machine/WheeledMachine.h"

// A heavy armoured carrier whose launcher throws short-lived shells up and forward; it holds its wheels
// still while it fires.
class DestroyerController : public WheeledMachine {
    REFLECT_TYPE(DestroyerController)
    float bulletSpeed = 1;

    void Shoot() override;
    static constexpr float kLifetime = 3.0f;
};
