/*
 * Launches projectiles for held weapons and supplies the aiming maths. Launch creates the object,
 * puts it on the weapon's layer, has SetController store record and shooter, and counts the shot;
 * the caller sets the velocity afterwards.
 */
#include "game/weapon/RangedObject.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/actor/HumanActorController.h"
#include "game/battle/ShotReport.h"
#include "game/weapon/WeaponController.h"

REFLECT(RangedObject, Projectile) { t.Field("controller", &RangedObject::controller); }

void RangedObject::SetController(WeaponController* weapon) {
    controller = weapon;
    // A plain pointer, so the record must outlive the projectile.
    record_ = weapon ? weapon->wp : nullptr;
    shooter = weapon ? engine::Ref<ActorController>(weapon->holder.get()) : engine::Ref<ActorController>();
}

int RangedObject::RollDamage() const { return WeaponController::RollDamage(record_); }

engine::GameObject* RangedObject::Launch(const engine::Template* tmpl, engine::Vec3 at, float rotation,
                                         WeaponController& weapon) {
    if (!tmpl) {
        engine::Log::Warning(weapon.gameObject().name + ": no projectile template, the shot is skipped");
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(tmpl, at, rotation);
    if (!go) return nullptr;
    go->SetLayer(weapon.gameObject().layer());
    // A template without a RangedObject on its root still flies, but gets no record or shooter
    // from here.
    if (auto* projectile = go->GetComponent<RangedObject>()) projectile->SetController(&weapon);
    ShotReport::Shot(weapon.holder.get());
    return go;
}

engine::Vec2 RangedObject::RightAxis(const engine::GameObject& go) {
    float r = go.transform().rotation() * 3.14159265f / 180.0f;
    return {std::cos(r), std::sin(r)};
}

engine::Vec2 RangedObject::AimAxis(const engine::Transform& point, float facing) {
    engine::Vec2 d = point.TransformPoint({1, 0}) - point.TransformPoint({0, 0});
    // A muzzle scaled to nothing has no direction, so (1, 0) stands in.
    d = d.SqrLength() > 0 ? d.Normalized() : engine::Vec2{1, 0};
    // A muzzle showing (-0.6, 0.8) at facing -1 returns (0.6, 0.8); the launcher's multiplication
    // by -1 restores the screen direction.
    return {facing < 0 ? -d.x : d.x, d.y};
}

float RangedObject::AngleOf(engine::Vec2 v) { return std::atan2(v.y, v.x) * 180.0f / 3.14159265f; }

void RangedObject::SetVelocity(engine::GameObject& go, engine::Vec2 v) {
    if (auto* rb = go.GetComponent<engine::Rigidbody2D>()) rb->SetVelocity(v);
}
