#pragma once
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/actor/weapon/ActorWeapon.h"

// Everything that shoots or throws: counts only while the fighter is in its attack state, and raises events
// that the weapon objects listen to, 1 s after each attack and at the animation's release frame. Each interval
// between attacks is drawn anew within the fighter's rhythm spread of the weapon's delay, so the seed reaches
// when a shot leaves.
class RangedWeapon : public ActorWeapon {
    REFLECT_TYPE(RangedWeapon)
    engine::Event<> OnAttack;
    engine::Event<> OnAttackFromAnim;
    engine::Ref<engine::AudioSource> source;
    bool isAttacking = false;

    void OnBeginEquip(HumanActorController* controller, const WeaponData* targetData) override;
    void OnUpdate(HumanActorController* controller) override;
    void Attack(HumanActorController* controller) override;
    void AttackFromAnim(HumanActorController* controller) override;

    static constexpr float kShotDelay = 1.0f;

    // The world angle (degrees, -180..180, 0 straight right) along which the aim animation points the bow
    // arm, so that a shot reaches the fighter's target; along its facing when the target sits on its body.
    static float AimAngle(const HumanActorController& controller);

protected:
    // Keeps the aim parameter on the line to the target every frame, so the aim pose, which the animator holds
    // from the first frame of the attack state on, never starts from a stale angle.
    void Update() override;

private:
    engine::Ref<HumanActorController> holder_;
    engine::Routine Shoot(engine::Ref<HumanActorController> controller);
    // The period of the next shot, drawn within the fighter's rhythm spread of the weapon's delay.
    float NextPeriod() const;
    float deltaTime = 0;
    float period_ = -1;  // drawn at the first count, then after every shot
    engine::AnimatorParameterName aimAngleParameter_{"AimAngle"};  // set every frame
};
