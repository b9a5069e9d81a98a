#pragma once
#include <vector>

#include "engine/core/Routine.h"
#include "game/machine/WheeledMachine.h"

// A rocket-arrow cart: each shot is a long volley, one arrow every half second, taken in turn from its
// launch points. The fire timer waits while a volley lasts; the volley goes on while the cart drives.
class HwachaController : public WheeledMachine {
    REFLECT_TYPE(HwachaController)
    std::vector<engine::Ref<engine::Transform>> shootPoints;
    std::vector<engine::Ref<engine::GameObject>> visibles;
    int shootPerAttack = 30;

    void Shoot() override;
    bool shooting() const { return isShooting; }

    static constexpr float kInterval = 0.5f;
    static constexpr float kLifetime = 3.0f;

protected:
    Drive DriveSettings() const override { return {100, 10000, true}; }
    bool FireTimerRuns() const override { return !isShooting; }

private:
    engine::Routine ShootingProcess();
    void LaunchFrom(size_t point);
    bool isShooting = false;
};
