#include "game/machine/WheeledMachine.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/battle/BattleController.h"
#include "game/body/BodyPath.h"

REFLECT(WheeledMachine, MachineActorController) {
    t.Field("attackDistance", &WheeledMachine::attackDistance)
        .Field("join", &WheeledMachine::join)
        .Field("shootSound", &WheeledMachine::shootSound)
        .Field("controller", &WheeledMachine::controller);
}

void WheeledMachine::Start() {
    if (bodyTransform)
        if (auto* part = bodyTransform->gameObject().GetComponent<BodyPath>()) part->Init(this);
    if (join.empty())
        for (auto* j : GetComponentsInChildren<engine::WheelJoint2D>(true)) join.emplace_back(j);
    nextShotAfter_ = engine::Random::Around(delayTime, kRhythmSpread);
}

void WheeledMachine::Update() {
    BattleController* battle = Battle();
    if (!battle || !battle->isBattle) return;
    if (UpdateOverturned()) {
        LieStill();
        return;
    }
    ActorController* target = GetTargetTransform();
    controller = target;
    if (!target) return;
    engine::Vec3 own = BodyPosition(), other = target->BodyPosition();
    float d = std::hypot(own.x - other.x, own.y - other.y);
    Drive drive = DriveSettings();
    if (Approaches(d)) {
        isRotating = true;
        moveMotor = {TeamSign() * drive.speed, drive.torque};
        WriteMotor();
        return;
    }
    isRotating = false;
    moveMotor.motorSpeed = 0;
    if (drive.releaseWhenStopped) moveMotor.maxMotorTorque = 0;
    WriteMotor();
    if (!FireTimerRuns()) return;
    deltaTime += engine::Time::deltaTime;
    if (deltaTime > nextShotAfter_) {
        deltaTime = 0;
        nextShotAfter_ = engine::Random::Around(delayTime, kRhythmSpread);
        Shoot();
    }
}

// Back on its wheels only well below the tilt that took it over: driven at the edge, its wheels would rock it
// to and fro across that tilt.
bool WheeledMachine::UpdateOverturned() {
    float upright = transform().up().y;
    if (!overturned_ && upright < std::cos(kOverturnedTilt * engine::kDeg2Rad)) overturned_ = true;
    if (overturned_ && upright > std::cos(kRightedTilt * engine::kDeg2Rad)) {
        overturned_ = false;
        overturnedFor_ = 0;
    }
    return overturned_;
}

// Its wheels no longer carry it: driven, they would push it along on its side or spin in the air, and its
// weapons face the sky or the ground. So the motors let go and it holds its fire (the fire timer keeps its
// count). A machine that stays over is wrecked: it cannot right itself, and its side would otherwise wait on a
// fighter that never fights again.
void WheeledMachine::LieStill() {
    isRotating = false;
    moveMotor = {0, 0};
    WriteMotor();
    overturnedFor_ += engine::Time::deltaTime;
    if (overturnedFor_ <= kOverturnedWreckDelay) return;
    auto* hull = bodyTransform ? bodyTransform->gameObject().GetComponent<BodyPath>() : nullptr;
    if (hull && hull->isAlive())
        hull->Dead();  // the hull's death destroys the machine, as when it is broken
    else
        Destroy();
}

void WheeledMachine::WriteMotor() {
    for (auto& joint : join)
        if (joint) joint->SetMotor({kJointSpeedSign * moveMotor.motorSpeed, moveMotor.maxMotorTorque});
}

void WheeledMachine::Destroy() {
    if (!KeepsWheelsWhenDestroyed()) DestroyJoints();
    MachineActorController::Destroy();
}

void WheeledMachine::DestroyJoints() {
    for (auto& joint : join)
        if (joint) engine::Destroy(joint.get());
}

void WheeledMachine::PlayShootSound() {
    if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(shootSound);
}

engine::GameObject* WheeledMachine::FireAlong(engine::Vec2 velocity, float lifetime) {
    engine::GameObject* go = LaunchFromMuzzle(shootPoint ? shootPoint->rotation() : 0.0f);
    if (!go) return nullptr;
    SetVelocity(go, velocity);
    engine::Destroy(go, lifetime);
    PlayShootSound();
    return go;
}

engine::GameObject* WheeledMachine::FireForward(float scale, int minSpeed, int maxSpeed, float lifetime) {
    engine::GameObject* go = FireAlong({}, lifetime);
    float speed = static_cast<float>(engine::Random::RangeInclusive(minSpeed, maxSpeed));
    SetVelocity(go, RightOf(go) * (TeamSign() * scale * speed));
    return go;
}
