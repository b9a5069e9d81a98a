#pragma once
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "game/machine/WheeledMachine.h"

// A turret that fires a straight horizontal beam at the first enemy body in its line: one heavy hit, a
// flash of the beam, no push.
class LazerTurretController : public WheeledMachine {
    REFLECT_TYPE(LazerTurretController)
    int redTeamLayer = 1 << TeamLayers::RedBody;    // what a blue turret aims at
    int blueTeamLayer = 1 << TeamLayers::BlueBody;  // what a red turret aims at
    int layerMask = 0;
    int damage = 1000;
    engine::Ref<engine::LineRenderer> r;
    float moveForce = 100;
    float bulletSpeed = 1;

    void Shoot() override;

    static constexpr float kBeamSeconds = 0.15f;
    // Where the beam waits between shots, out of sight.
    static constexpr engine::Vec2 kParked{99, 0};

protected:
    void Start() override;
    Drive DriveSettings() const override { return {moveForce, 10000, false}; }

private:
    engine::Routine FireProcess(engine::Ref<engine::Collider2D> hit, engine::Vec2 start, engine::Vec2 end);
};
