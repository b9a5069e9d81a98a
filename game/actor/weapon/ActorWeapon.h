#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"
#include "game/actor/weapon/WeaponData.h"

class HumanActorController;

// The weapon behaviour on a human fighter's root: decides when the fighter attacks. Exactly one sits on a
// fighter, referenced by its currentWeaponController.
class ActorWeapon : public engine::Component {
    REFLECT_TYPE(ActorWeapon)
    std::vector<engine::Ref<engine::GameObject>> LEquip;
    std::vector<engine::Ref<engine::GameObject>> REquip;
    // Item records are shared content, never changed at run time.
    const WeaponData* Data = nullptr;

    // Stores the record, becomes the fighter's behaviour and selects its attack animation.
    virtual void OnBeginEquip(HumanActorController* controller, const WeaponData* targetData);
    // The attack timer; the fighter's attack state calls it every frame.
    virtual void OnUpdate(HumanActorController* controller);
    virtual void OnDestroyEquip(HumanActorController* controller);
    virtual void Attack(HumanActorController* controller);
    // The attack animation's release frame.
    virtual void AttackFromAnim(HumanActorController* controller);

protected:
    // Adds the frame time; true (and the count restarts from 0) once it is strictly past `period`.
    static bool CountDown(float& elapsed, float period);
    static void SetWeaponIndex(HumanActorController* controller, int index);
    static void Trigger(HumanActorController* controller, const char* name);

public:
    // The animation event arrives without arguments, on the fighter's own object.
    void AttackFromAnimEvent();
};
