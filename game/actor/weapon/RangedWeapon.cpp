#include "game/actor/weapon/RangedWeapon.h"

#include <cmath>

#include "engine/core/Random.h"
#include "game/actor/HumanActorAttack.h"
#include "game/actor/HumanActorController.h"

REFLECT(RangedWeapon, ActorWeapon) {}

void RangedWeapon::OnBeginEquip(HumanActorController* controller, const WeaponData* targetData) {
    if (controller) source = controller->GetComponent<engine::AudioSource>();
    holder_ = controller;
    ActorWeapon::OnBeginEquip(controller, targetData);
    SetWeaponIndex(controller, targetData ? targetData->weapondID : 0);
}

void RangedWeapon::OnUpdate(HumanActorController* controller) {
    if (!controller || !HumanActorAttack::Is(controller->currentState.get())) return;
    if (period_ < 0) period_ = NextPeriod();
    if (!CountDown(deltaTime, period_)) return;
    period_ = NextPeriod();
    Attack(controller);
}

void RangedWeapon::Update() {
    if (holder_ && holder_->anim) holder_->anim->SetFloat(aimAngleParameter_, AimAngle(*holder_));
}

// Without a spread two mirrored fighters fire at the same instants in every seed, and a mirror battle of
// hitscan weapons (the laser hat) plays out the same way whatever the seed.
float RangedWeapon::NextPeriod() const {
    return engine::Random::Around(Data ? Data->delay : 0.0f, ActorController::kRhythmSpread);
}

// Shots leave with their horizontal speed scaled by the facing, cos e for a target e above level, which
// steepens them: an arm raised by atan(sin e) sends them along the line to the target. It also keeps the arm
// within 45 degrees of level, where the hanging hand stays on its lower stop.
float RangedWeapon::AimAngle(const HumanActorController& controller) {
    engine::Vec3 d = controller.facedDelta();
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    bool right = length > 1e-5f ? d.x >= 0 : controller._directionInt() > 0;
    float raise = length > 1e-5f ? std::atan(d.y / length) * engine::kRad2Deg : 0.0f;
    return right ? raise : (raise > 0 ? 180.0f - raise : -180.0f - raise);
}

void RangedWeapon::Attack(HumanActorController* controller) { StartCoroutine(Shoot(controller)); }

void RangedWeapon::AttackFromAnim(HumanActorController*) { OnAttackFromAnim.Invoke(); }

engine::Routine RangedWeapon::Shoot(engine::Ref<HumanActorController> controller) {
    Trigger(controller.get(), "attack");
    co_await engine::Wait(kShotDelay);
    OnAttack.Invoke();
}
