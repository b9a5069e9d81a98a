#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Routine.h"
#include "engine/data/Template.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "game/actor/weapon/RangedWeapon.h"
#include "game/weapon/WeaponController.h"

// A hat that fires a beam straight ahead each time its holder attacks: whatever enemy part the beam reaches
// is burnt and thrown back; the beam shows for a moment.
class LaserHatController : public WeaponController {
    REFLECT_TYPE(LaserHatController)
    engine::Ref<RangedWeapon> rangedController;
    engine::Ref<engine::Transform> shootPoint;
    engine::AssetRef<engine::Template> m_arrow;
    engine::Ref<engine::Transform> shotPoint;
    float speed = 1;
    int redTaget = 1 << 7;
    int blueTarget = 1 << 6;
    engine::Ref<engine::AudioSource> source;
    engine::AssetRef<engine::AudioClip> shotClip;
    engine::Ref<engine::LineRenderer> lazer;

    void OnBeginEquip(HumanActorController* controller) override;
    virtual void Shot();

    static constexpr float kBeamTime = 0.15f;
    static constexpr float kPush = 2000;

protected:
    void OnDestroy() override;

private:
    engine::Routine FireProcess(engine::Ref<engine::Collider2D> hit, engine::Vec2 start, engine::Vec2 end,
                                engine::Vec2 normal);
};
