/*
 * Lets a fighter take an item from the field by touching it. Collision and trigger callbacks both
 * lead to Touched, which checks who touched and passes the item to GiveTo; only a successful
 * hand-over runs Taken, which ends the pick-up. An item that is not kept is also destroyed by a
 * timer begun in Start.
 */
#include "game/battle/PickUpItem.h"

#include "engine/core/Engine.h"
#include "game/actor/HumanActorController.h"
#include "game/actor/RiseAnimals.h"
#include "game/body/BodyPath.h"
#include "game/frontend/SoundManager.h"

REFLECT(PickUpItem, engine::Component) {
    t.Field("currentTeam", &PickUpItem::currentTeam)
        .Field("dat", &PickUpItem::dat)
        .Field("isReady", &PickUpItem::isReady)
        .Field("keepObject", &PickUpItem::keepObject);
}

void PickUpItem::SetInit(const WeaponData* data, Team team) {
    dat = engine::AssetRef<WeaponData>(data ? data->assetName() : std::string());
    currentTeam = team;
}

void PickUpItem::Start() { StartCoroutine(StartProcess()); }

engine::Routine PickUpItem::StartProcess() {
    if (!keepObject) engine::Destroy(&gameObject(), kLifetime);
    isReady = true;
    co_await engine::NextFrame();
}

void PickUpItem::OnCollisionEnter2D(const engine::Collision2D& collision) { Touched(collision.gameObject.get()); }

void PickUpItem::OnTriggerEnter2D(engine::Collider2D& other) { Touched(&other.gameObject()); }

void PickUpItem::Touched(engine::GameObject* other) {
    // The touched object itself must carry BodyPath, while the fighter is looked up through its
    // parents.
    if (!isAvaiable || !other || !other->GetComponent<BodyPath>()) return;
    auto* h = other->GetComponentInParent<HumanActorController>();
    const WeaponData* data = dat.get();
    if (!h || !data) return;
    if (GiveTo(*h, *data)) Taken();
}

bool PickUpItem::GiveTo(HumanActorController& h, const WeaponData& data) {
    switch (data.type) {
        case weapon_type::ranged:
            // Ranged and stabbing items share the weaponPicked flag, so a fighter holding either
            // kind leaves the other lying. Shields and rides have flags of their own.
            if (h.weaponPicked) return false;
            h.ApplyRangedWeapon(&data);
            return true;
        case weapon_type::stabbing:
            if (h.weaponPicked) return false;
            h.ApplyStableWeapon(&data);
            return true;
        case weapon_type::shield:
            if (h.shieldPicked) return false;
            h.AppyShield(&data);
            return true;
        case weapon_type::riseAnimal: {
            if (h.petPicked) return false;
            // The ride this pick-up belongs to seats the rider itself.
            auto* ride = gameObject().GetComponentInParent<RiseAnimals>();
            if (!ride) return false;
            ride->ApplyToActor(&h);
            return true;
        }
        default: return false;
    }
}

void PickUpItem::Taken() {
    engine::Destroy(&gameObject());
    if (SoundManager::manager) SoundManager::manager->PickUp();
    // Turns away any further contact that still reaches this component after the hand-over, so one
    // item cannot equip two fighters.
    isAvaiable = false;
}
