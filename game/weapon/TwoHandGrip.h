#pragma once
#include "engine/core/GameObject.h"
#include "engine/data/Template.h"
#include "game/GameTypes.h"
#include "game/weapon/WeaponController.h"

// What the two-handed firearms share: on equip the holder's four arm segments get new balances holding a
// fixed pose per team; every frame the weapon turns with the holder's facing and, while the holder attacks,
// counts towards its next Shoot.
class TwoHandGrip : public WeaponController {
    REFLECT_TYPE(TwoHandGrip)
    engine::Ref<engine::Transform> shootpoint;
    engine::AssetRef<engine::Template> bullet;

    // Target angles of the arm balances: right upper, right lower, left upper, left lower.
    struct ArmPose {
        float rUpper, rLower, lUpper, lLower;
    };

    void OnBeginEquip(HumanActorController* controller) override;
    void UpdateController() override;
    virtual void Shoot();
    // Replaces the balance on `balance_object` with one of force 20 aimed at `angle`.
    void SetBalance(engine::GameObject* balance_object, float angle);

    static constexpr float kArmForce = 20;

protected:
    virtual ArmPose PoseFor(Team team) const;
    float rotationOffset = 0;
    float deltaTime = 0;
};
