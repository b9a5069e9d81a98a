#pragma once
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/weapon/RangedObject.h"
#include "game/weapon/WeaponController.h"
#include "tests/game/actor/HumanFixture.h"

// Projectiles flying at hand-built targets: a blue shooter far off to the left with a weapon of `record`, a red
// fighter far off to the right that owns the target parts, and a ground slab at y = 0.
class ProjectileFixture : public HumanFixture {
protected:
    WeaponData record;
    HumanActorController* shooter = nullptr;
    HumanActorController* enemy = nullptr;
    WeaponController* weapon = nullptr;

    void SetUp() override {
        HumanFixture::SetUp();
        shooter = MakeHuman(Team::BlueTeam, -40);
        enemy = MakeHuman(Team::RedTeam, 40);
        record.weapponBaseDamage = record.weapponmaxDamageDamage = 10;
        engine::GameObject* held = Child("gun", &shooter->gameObject());
        held->SetLayer(TeamLayers::BlueWeapon);
        weapon = held->AddComponent<WeaponController>();
        weapon->wp = &record;
        weapon->OnBeginEquip(shooter);
    }

    engine::GameObject* Ground() {
        engine::GameObject* go = Make("Floor");
        go->tag = "ground";
        go->SetLayer(10);
        go->transform().SetPosition({0, -0.5f, 0});
        go->AddComponent<engine::BoxCollider2D>()->size = {200, 1};
        return go;
    }

    // An enemy part floating in the air; heavy, so a push barely moves it unless `mass` says otherwise.
    BodyPath* Part(engine::Vec3 at, engine::Vec2 size = {0.4f, 0.4f}, float mass = 50) {
        engine::GameObject* go = Make("part");
        go->SetLayer(TeamLayers::RedBody);
        go->transform().SetPosition(at);
        auto* rb = go->AddComponent<engine::Rigidbody2D>();
        rb->gravityScale = 0;
        rb->mass = mass;
        go->AddComponent<engine::BoxCollider2D>()->size = size;
        auto* part = go->AddComponent<BodyPath>();
        part->totalHealth = 1000;
        part->Init(enemy);
        return part;
    }

    // A small round projectile of class T on the blue weapon layer, already moving.
    template <class T>
    T* Fire(engine::Vec3 at, engine::Vec2 velocity, float gravity = 0) {
        engine::GameObject* go = Make("projectile");
        go->SetLayer(TeamLayers::BlueWeapon);
        go->transform().SetPosition(at);
        auto* rb = go->AddComponent<engine::Rigidbody2D>();
        rb->gravityScale = gravity;
        rb->mass = 0.05f;
        go->AddComponent<engine::CircleCollider2D>()->radius = 0.05f;
        T* p = go->template AddComponent<T>();
        if constexpr (std::is_base_of_v<RangedObject, T>) p->SetController(weapon);
        rb->SetVelocity(velocity);
        return p;
    }

    static int Lost(const BodyPath* part) { return part->totalHealth - part->currentHelth; }
};
