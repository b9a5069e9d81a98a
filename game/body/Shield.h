#pragma once
#include "engine/render/SpriteRenderer.h"
#include "game/body/Balance.h"
#include "game/body/BodyPath.h"
#include "game/weapon/IWeapone.h"

// A shield in a fighter's left hand: a body part of its own that holds the arm forward towards the facing.
class Shield : public BodyPath, public IWeapone {
    REFLECT_TYPE(Shield)
    engine::Ref<Balance> handBalance;
    engine::Ref<engine::SpriteRenderer> r;

    void SetWeaponeDirection(float direction) override;
    void Init(ActorController* _controller) override;
    void TakeDamage(int dmg) override;
    void Dead() override;

    static constexpr float kArmAngle = 90;
    static constexpr float kArmForce = 300;

protected:
    void Update() override;
};
