#pragma once
#include "engine/render/SpriteRenderer.h"
#include "game/body/Balance.h"
#include "game/body/BodyPath.h"
#include "game/weapon/IWeapone.h"

// A shield in a fighter's left hand: a body part of its own that holds the arm forward towards the facing.
// The forearm points at the enemy, the shoulder lifts it and the wrist stays straight, so the shield
// stands upright in front of the chest, where blows and shots meet it before they reach the body.
class Shield : public BodyPath, public IWeapone {
    REFLECT_TYPE(Shield)
    engine::Ref<Balance> handBalance;
    engine::Ref<engine::SpriteRenderer> r;

    void SetWeaponeDirection(float direction) override;
    void Init(ActorController* _controller) override;
    void TakeDamage(int dmg) override;
    void Dead() override;

    // The shield of `part`'s owner that the straight line from `grip` to `struck` passes through, if any: a
    // blade that lies through a shield where it touches a part went through the shield between two physics
    // steps, and the shield takes that blow. None for a blow on a shield itself.
    static Shield* Guarding(const BodyPath& part, engine::Vec2 grip, engine::Vec2 struck);
    // Whether the segment from `a` to `b` (world points) crosses this shield while it is held.
    bool Covers(engine::Vec2 a, engine::Vec2 b) const;

    static constexpr float kArmAngle = 90;
    static constexpr float kArmForce = 300;
    // The upper arm reaches this far forward of hanging: the shield rises from the hip to the chest.
    static constexpr float kShoulderAngle = 55;
    // The wrist keeps the shield in line with the forearm, upright while the forearm points ahead.
    static constexpr float kWristAngle = 90;

protected:
    void Update() override;
    // After the animator: an attack clip that swings both arms must not swing the shield away.
    void LateUpdate() override;

private:
    void TakeUpShoulderAndWrist(engine::GameObject& forearm);
    void HoldArm(float facing);
    void LetArmDown();

    engine::Ref<Balance> shoulderBalance_;  // the upper arm's own balance, lifted while the shield is held
    float shoulderRest_ = 0;                // what it held before
    engine::Ref<Balance> wristBalance_;     // added to the hand; goes with the shield
};
