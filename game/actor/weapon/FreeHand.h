#pragma once
#include "game/actor/weapon/ActorWeapon.h"

// Bare hands: punches every `delay` seconds from the first attack frame on, and now and then jumps in.
class FreeHand : public ActorWeapon {
    REFLECT_TYPE(FreeHand)
    void OnBeginEquip(HumanActorController* controller, const WeaponData* targetData) override;
    void OnUpdate(HumanActorController* controller) override;
    void Attack(HumanActorController* controller) override;
    // Scheduled by name after a punch.
    void PlayerJump();
    void PlayerJump(HumanActorController* controller);

private:
    float Period() const { return Data ? Data->delay : 0.0f; }
    engine::Ref<HumanActorController> _controller;
    float deltaTime = 0;
};
