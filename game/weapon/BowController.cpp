/*
 * Equipping subscribes Shot to the holder's ranged behaviour, and each attack it raises then
 * looses one projectile. The subscribing and launching steps are static, taking the weapon as an
 * argument, so other weapons can share them.
 */
#include "game/weapon/BowController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/actor/HumanActorController.h"
#include "game/weapon/LaserHatController.h"
#include "game/weapon/PistolController.h"
#include "game/weapon/RangedObject.h"

REFLECT(BowController, WeaponController) {
    t.Field("shootPoint", &BowController::shootPoint)
        .Field("m_arrow", &BowController::m_arrow)
        .Field("bulletSpeed", &BowController::bulletSpeed);
}

template <class W>
engine::Ref<RangedWeapon> BowController::ListenToAttack(W& weapon, HumanActorController* controller,
                                                        void (W::*shot)()) {
    auto* ranged = controller ? dynamic_cast<RangedWeapon*>(controller->currentWeaponController.get()) : nullptr;
    // The handler keeps a reference to the weapon, which must therefore outlive the subscription.
    // With no ranged behaviour nothing is subscribed, and null is returned.
    if (ranged) ranged->OnAttack.Subscribe(&weapon, [&weapon, shot] { (weapon.*shot)(); });
    return ranged;
}
// The template body is only in this file, so each outside weapon type that uses it needs an
// instantiation here.
template engine::Ref<RangedWeapon> BowController::ListenToAttack(PistolController&, HumanActorController*,
                                                                 void (PistolController::*)());
template engine::Ref<RangedWeapon> BowController::ListenToAttack(LaserHatController&, HumanActorController*,
                                                                 void (LaserHatController::*)());

void BowController::OnBeginEquip(HumanActorController* controller) {
    holder = controller;
    rangedController = ListenToAttack(*this, controller, &BowController::Shot);
    if (controller && controller->autoAttack) bulletSpeed = kAutoAttackSpeed;
}

void BowController::UpdateController() {}

void BowController::Shot() { Loose(*this, m_arrow, shootPoint, bulletSpeed); }

engine::GameObject* BowController::Loose(WeaponController& weapon, const engine::AssetRef<engine::Template>& tmpl,
                                         const engine::Ref<engine::Transform>& point, float speed) {
    if (!point) {
        engine::Log::Warning(weapon.gameObject().name + ": no shoot point, no shot");
        return nullptr;
    }
    float facing = weapon.holder ? weapon.holder->_direction : 1.0f;
    engine::Vec2 right = RangedObject::AimAxis(*point, facing);
    // The angle takes the mirrored axis and the velocity is mirrored to match: an axis of (0.8,
    // 0.6) with facing -1 and speed 20 gives (-0.8, 0.6) on screen and a velocity of (-16, 12).
    engine::Vec2 onScreen{facing < 0 ? -right.x : right.x, right.y};
    engine::GameObject* go = RangedObject::Launch(tmpl.get(), point->position(), RangedObject::AngleOf(onScreen), weapon);
    if (!go) return nullptr;
    RangedObject::SetVelocity(*go, {facing * right.x * speed, right.y * speed});
    engine::Destroy(go, kLifetime);
    return go;
}
