#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/physics/WheelJoint2D.h"
#include "game/actor/MachineActorController.h"

// The loop every war machine and siege engine runs in a battle: take the nearest enemy, roll towards it on
// motor-driven wheels until it is within `attackDistance`, then stop and fire every `delayTime` seconds or so.
// Subclasses choose the wheel settings and what a shot is.
class WheeledMachine : public MachineActorController {
    REFLECT_TYPE(WheeledMachine)
    float attackDistance = 6;
    std::vector<engine::Ref<engine::WheelJoint2D>> join;
    engine::AssetRef<engine::AudioClip> shootSound;
    // The current target, refreshed every frame of a battle.
    engine::Ref<ActorController> controller;

    // The wheel joints go first (the wheels come loose), unless the machine keeps them.
    void Destroy() override;
    const engine::JointMotor2D& motor() const { return moveMotor; }
    // Tilted further than its wheels can carry it (kOverturnedTilt), until it is back within kRightedTilt: it
    // neither drives nor fires, and it is wrecked once it has lain so for longer than kOverturnedWreckDelay.
    bool Overturned() const { return overturned_; }
    static constexpr float kOverturnedTilt = 60.0f;  // degrees from upright
    static constexpr float kRightedTilt = 30.0f;
    static constexpr float kOverturnedWreckDelay = 3.0f;  // seconds

    // Wheel speeds here are the machine's own: positive rolls it to the right. The joints count
    // counter-clockwise, and a wheel turning clockwise rolls right, so the sign flips on the way.
    static constexpr float kJointSpeedSign = -1.0f;

protected:
    struct Drive {
        float speed = 100;         // degrees per second while approaching, towards the enemy's side
        float torque = 10000;      // while approaching
        bool releaseWhenStopped = false;  // torque 0 when in range, so the wheels roll freely; else they hold
    };
    virtual Drive DriveSettings() const { return {100, 10000, false}; }
    // Whether the machine closes in at this distance from its target.
    virtual bool Approaches(float distance) const { return distance > attackDistance; }
    virtual bool KeepsWheelsWhenDestroyed() const { return false; }
    // Whether the fire timer counts this frame (a volley in progress holds it).
    virtual bool FireTimerRuns() const { return true; }

    // Initialises the main body part on `bodyTransform`; takes every wheel joint of the machine when the
    // template listed none.
    void Start() override;
    void Update() override;
    void PlayShootSound();
    // A projectile from the muzzle, turned as the muzzle is, at `velocity`, gone after `lifetime`; with the
    // shot's sound.
    engine::GameObject* FireAlong(engine::Vec2 velocity, float lifetime);
    // The same along the projectile's own right axis, towards the enemy's side, at a whole speed drawn from
    // minSpeed to maxSpeed (both included) times `scale`.
    engine::GameObject* FireForward(float scale, int minSpeed, int maxSpeed, float lifetime);

private:
    bool UpdateOverturned();
    void LieStill();
    void WriteMotor();
    void DestroyJoints();
    engine::JointMotor2D moveMotor;
    float nextShotAfter_ = 1;  // `delayTime` give or take a little, drawn afresh for every shot
    bool overturned_ = false;
    float overturnedFor_ = 0;  // seconds it has lain over without being righted, during a battle
};
