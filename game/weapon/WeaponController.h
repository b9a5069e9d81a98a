#pragma once
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actor/weapon/WeaponData.h"
#include "game/weapon/IWeapone.h"

class BodyPath;
class HumanActorController;

// A held weapon object: knows its holder and item, mirrors itself with the holder's facing, and hurts the
// enemy body parts its colliders touch.
class WeaponController : public engine::Component, public IWeapone {
    REFLECT_TYPE(WeaponController)
    engine::Ref<HumanActorController> holder;
    engine::Ref<engine::SpriteRenderer> rendererr;
    // Set by the equipping code before OnBeginEquip; records are shared content.
    const WeaponData* wp = nullptr;

    void SetWeaponeDirection(float direction) override;
    virtual void OnBeginEquip(HumanActorController* controller);
    virtual void UpdateController();
    // Mirrors the weapon to its holder's facing (a weapon is made for facing +x).
    void FaceHolder();
    virtual void TakeDamage(const engine::Collision2D& collision);

    // A damage roll from a record: base included, max excluded; base alone when the range is empty.
    static int RollDamage(const WeaponData* data);
    // Hurts a part as `source` and pushes it away from the first contact point.
    static void Strike(BodyPath& part, const engine::Collision2D& collision, int damage, HumanActorController* source);
    // The part a blow on `part` lands on: `part`, or the shield the blade went through to reach it.
    static BodyPath& Guarded(BodyPath& part, const engine::Collision2D& collision);
    static constexpr float kPush = 200;

protected:
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};
