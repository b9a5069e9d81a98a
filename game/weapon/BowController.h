#pragma once
#include "engine/data/Template.h"
#include "game/actor/weapon/RangedWeapon.h"
#include "game/weapon/WeaponController.h"

// A bow: looses one arrow each time its holder's ranged behaviour raises its attack, a second after the draw.
class BowController : public WeaponController {
    REFLECT_TYPE(BowController)
    engine::Ref<RangedWeapon> rangedController;
    engine::Ref<engine::Transform> shootPoint;
    engine::AssetRef<engine::Template> m_arrow;
    float bulletSpeed = 50;

    void OnBeginEquip(HumanActorController* controller) override;
    void UpdateController() override;
    void Shot();

    static constexpr float kAutoAttackSpeed = 20;
    static constexpr float kLifetime = 3;

    // Subscribes `shot` to the holder's attack event when its behaviour is a ranged one.
    template <class W>
    static engine::Ref<RangedWeapon> ListenToAttack(W& weapon, HumanActorController* controller, void (W::*shot)());
    // Launches `tmpl` from `point` at `speed` along the muzzle, the horizontal part scaled by the holder's
    // facing, removed after its lifetime.
    static engine::GameObject* Loose(WeaponController& weapon, const engine::AssetRef<engine::Template>& tmpl,
                                     const engine::Ref<engine::Transform>& point, float speed);
};
