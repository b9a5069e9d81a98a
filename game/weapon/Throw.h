#pragma once
#include "engine/data/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actor/weapon/RangedWeapon.h"
#include "game/weapon/WeaponController.h"

// A held stock of things to throw: at the release frame of the holder's attack animation one leaves the hand
// (the held one hides for a moment) at a random speed and slope.
class Throw : public WeaponController {
    REFLECT_TYPE(Throw)
    engine::Ref<RangedWeapon> rangedController;
    engine::Ref<engine::Transform> throwPoint;
    engine::AssetRef<engine::Template> m_throwObject;
    float speed = 1;
    engine::Ref<engine::SpriteRenderer> r;

    void OnBeginEquip(HumanActorController* controller) override;
    void UpdateController() override;
    virtual void Throww();
    void EnableRenderer();

    static constexpr float kLifetime = 3;
    static constexpr float kShowAgain = 0.25f;

protected:
    // One object out of the hand with this weapon's layer and record, at `speed` times a drawn factor of 10 to
    // 19 along `facing` (times the object's right axis when `useRightAxis`) and a drawn slope; the held sprite
    // hides for a moment and the item's sound plays. Null without a template or a throw point.
    engine::GameObject* ThrowOne(float facing, bool useRightAxis, float lifetime);

private:
    bool isSetCallback = false;
};
