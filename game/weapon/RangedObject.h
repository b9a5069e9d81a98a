#pragma once
#include "engine/core/Object.h"
#include "game/actor/weapon/WeaponData.h"
#include "game/weapon/Projectile.h"

class WeaponController;

// A projectile fired by a held weapon, hurting with that weapon's item record. The record and the holder are
// taken at launch: the weapon object may be gone (its holder died) by the time this lands.
class RangedObject : public Projectile {
    REFLECT_TYPE(RangedObject)
    engine::Ref<WeaponController> controller;

    // Takes the launcher, its record and its holder.
    void SetController(WeaponController* weapon);
    const WeaponData* record() const { return record_; }
    // A damage roll from the record taken at launch.
    int RollDamage() const;

    // Makes a projectile of `tmpl` at `at`, turned `rotation`, fired by `weapon`: on the weapon's layer (the
    // root only), taking its record, counted as a shot of its holder. Null (after a log line) without a
    // template.
    static engine::GameObject* Launch(const engine::Template* tmpl, engine::Vec3 at, float rotation,
                                      WeaponController& weapon);
    // The object's right axis in the world, the direction launchers scale their speeds along.
    static engine::Vec2 RightAxis(const engine::GameObject& go);
    // The right axis of a muzzle as it would be for a holder facing right: what a mirrored weapon shows on
    // screen, turned back. Launchers multiply its x by the holder's facing.
    static engine::Vec2 AimAxis(const engine::Transform& point, float facing);
    // The angle of the direction (x, y), degrees.
    static float AngleOf(engine::Vec2 v);
    static void SetVelocity(engine::GameObject& go, engine::Vec2 v);

private:
    const WeaponData* record_ = nullptr;
};
