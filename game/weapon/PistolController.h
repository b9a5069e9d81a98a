#pragma once
#include "engine/data/Template.h"
#include "engine/render/ParticleSystem.h"
#include "game/actor/weapon/RangedWeapon.h"
#include "game/weapon/WeaponController.h"

// A one-handed pistol: one round with a bang and a flash each time its holder's ranged behaviour attacks.
class PistolController : public WeaponController {
    REFLECT_TYPE(PistolController)
    engine::Ref<RangedWeapon> rangedController;
    engine::Ref<engine::Transform> shootPoint;
    engine::AssetRef<engine::Template> m_arrow;
    engine::Ref<engine::ParticleSystem> shootFX;
    float bulletSpeed = 40;

    void OnBeginEquip(HumanActorController* controller) override;
    void UpdateController() override;
    void Shot();
};
