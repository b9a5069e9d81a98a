/*
 * Turns the holder's attack animation event into a thrown object. Equipping stores the holder and
 * sprite and subscribes Throww to the ranged controller; each event then launches one object,
 * hides the held sprite and schedules its return. A throw reads what equipping stored, and without
 * a holder it goes out facing 1.
 */
#include "game/weapon/Throw.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/actor/HumanActorController.h"
#include "game/actor/HumanSoundController.h"
#include "game/weapon/RangedObject.h"

REFLECT(Throw, WeaponController) {
    t.Field("throwPoint", &Throw::throwPoint)
        .Field("m_throwObject", &Throw::m_throwObject)
        .Field("speed", &Throw::speed)
        .Field("r", &Throw::r);
    t.Method("EnableRenderer", &Throw::EnableRenderer);
}

void Throw::OnBeginEquip(HumanActorController* controller) {
    holder = controller;
    r = gameObject().GetComponentInChildren<engine::SpriteRenderer>();
    // A second subscription would throw twice per event. The flag is set only on success, so an
    // equip that found no ranged controller leaves a later one free to subscribe.
    if (isSetCallback || !controller) return;
    if (auto* ranged = dynamic_cast<RangedWeapon*>(controller->currentWeaponController.get())) {
        ranged->OnAttackFromAnim.Subscribe(this, [this] { Throww(); });
        isSetCallback = true;
    }
}

void Throw::UpdateController() {}

void Throw::Throww() {
    float facing = holder ? holder->_direction : 1.0f;
    ThrowOne(facing, true, kLifetime);
}

engine::GameObject* Throw::ThrowOne(float facing, bool useRightAxis, float lifetime) {
    if (!throwPoint) {
        engine::Log::Warning(gameObject().name + ": no throw point, nothing thrown");
        return nullptr;
    }
    // Turned as the point would be for a holder facing right, so its right axis points forward either way.
    float turn = RangedObject::AngleOf(RangedObject::AimAxis(*throwPoint, facing));
    engine::GameObject* go = RangedObject::Launch(m_throwObject.get(), throwPoint->position(), turn, *this);
    if (!go) return nullptr;
    float s = engine::Random::Value(-0.5f, 0.5f);
    float a = static_cast<float>(engine::Random::RangeInclusive(10, 19));
    float x = useRightAxis ? facing * RangedObject::RightAxis(*go).x : facing;
    // Both axes share the factor, so it changes the speed but not the slope: with speed 1, x 1, a
    // 10 and s 0.5 the velocity is (10, 5).
    RangedObject::SetVelocity(*go, {speed * x * a, speed * s * a});
    if (r) r->SetEnabled(false);
    const engine::AudioClip* clip = wp ? wp->attackSound.get() : nullptr;
    if (clip && holder)
        if (auto* sound = holder->GetComponent<HumanSoundController>()) sound->PlayClip(clip);
    // The string must match the method name registered in REFLECT.
    Invoke("EnableRenderer", kShowAgain);
    engine::Destroy(go, lifetime);
    return go;
}

void Throw::EnableRenderer() {
    if (r) r->SetEnabled(true);
}
