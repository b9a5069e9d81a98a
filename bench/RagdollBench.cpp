// Standing ragdolls with their balances: one engine frame per fixed step, against the same bodies, joints
// and balance turns in a bare Box2D world cloned from the engine's, so the ratio is the engine's overhead.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/actor/ActorController.h"
#include "game/body/Balance.h"

namespace {

constexpr float kStep = 0.02f;

// The engine side: a floor and n ragdolls, half a side each, the teams facing each other.
struct EngineBattle {
    std::unique_ptr<engine::Engine> e = std::make_unique<engine::Engine>();
    std::unique_ptr<engine::PhysicsWorld> physics = std::make_unique<engine::PhysicsWorld>(*e);

    explicit EngineBattle(int n) {
        engine::Log::SetEcho(false);
        physics->LoadSettings();
        engine::GameObject* floor = e->CreateGameObject("floor");
        floor->SetLayer(10);
        floor->transform().SetPosition({0, -5});
        floor->AddComponent<engine::BoxCollider2D>()->size = {200, 10};
        const engine::Template* blue = engine::Resources::Load<engine::Template>("Ragdoll");
        const engine::Template* red = engine::Resources::Load<engine::Template>("RagdollRed");
        for (int i = 0; i < n; ++i) {
            bool isBlue = i % 2 == 0;
            float x = (1.0f + 29.0f * static_cast<float>(i / 2) / static_cast<float>(std::max(1, n / 2))) * (isBlue ? -1 : 1);
            engine::GameObject* go = engine::Instantiate(isBlue ? blue : red, engine::Vec3{x, 0, 0}, 0);
            go->GetComponent<ActorController>()->SetTeam(isBlue ? Team::BlueTeam : Team::RedTeam);
        }
        for (int i = 0; i < 25; ++i) e->Frame(kStep);  // settle
    }
    ~EngineBattle() {
        e.reset();
        physics.reset();
    }
};

// The bare side: every body, fixture and joint of the engine's world copied into a plain b2World, with the
// team rule as fixture filters and the balances as direct angular velocities.
struct BareBattle {
    b2World world{{0, -9.81f}};
    struct Turn {
        b2Body* body;
        float target, force;
    };
    std::vector<Turn> turns;

    explicit BareBattle(EngineBattle& src) {
        std::map<const b2Body*, int> layer;
        for (auto* rb : src.e->FindObjectsOfType<engine::Rigidbody2D>())
            if (rb->body()) layer[rb->body()] = rb->gameObject().layer();
        std::map<const b2Body*, b2Body*> copy;
        for (b2Body* b = src.physics->world().GetBodyList(); b; b = b->GetNext()) copy[b] = CloneBody(*b, layer[b]);
        for (b2Joint* j = src.physics->world().GetJointList(); j; j = j->GetNext()) CloneJoint(*j, copy);
        for (auto* bal : src.e->FindObjectsOfType<Balance>())
            if (bal->rb && bal->rb->body()) turns.push_back({copy[bal->rb->body()], bal->targetRotation, bal->force});
    }

    b2Body* CloneBody(const b2Body& b, int bodyLayer) {
        b2BodyDef def;
        def.type = b.GetType();
        def.position = b.GetPosition();
        def.angle = b.GetAngle();
        def.linearVelocity = b.GetLinearVelocity();
        def.angularVelocity = b.GetAngularVelocity();
        def.linearDamping = b.GetLinearDamping();
        def.angularDamping = b.GetAngularDamping();
        def.gravityScale = b.GetGravityScale();
        def.bullet = b.IsBullet();
        b2Body* out = world.CreateBody(&def);
        for (const b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.isSensor = f->IsSensor();
            // Same-team bodies do not touch; everything else does.
            fd.filter.categoryBits = static_cast<uint16>(bodyLayer == 6 ? 2 : bodyLayer == 7 ? 4 : 1);
            fd.filter.maskBits = static_cast<uint16>(bodyLayer == 6 ? 0xFFFF & ~2 : bodyLayer == 7 ? 0xFFFF & ~4 : 0xFFFF);
            out->CreateFixture(&fd);
        }
        b2MassData md;
        b.GetMassData(&md);
        if (def.type == b2_dynamicBody) out->SetMassData(&md);
        return out;
    }

    void CloneJoint(b2Joint& j, std::map<const b2Body*, b2Body*>& copy) {
        if (j.GetType() != e_revoluteJoint) return;
        auto& r = static_cast<b2RevoluteJoint&>(j);
        b2RevoluteJointDef def;
        def.bodyA = copy[r.GetBodyA()];
        def.bodyB = copy[r.GetBodyB()];
        def.localAnchorA = r.GetLocalAnchorA();
        def.localAnchorB = r.GetLocalAnchorB();
        def.referenceAngle = r.GetReferenceAngle();
        def.enableLimit = r.IsLimitEnabled();
        def.lowerAngle = r.GetLowerLimit();
        def.upperAngle = r.GetUpperLimit();
        def.collideConnected = r.GetCollideConnected();
        world.CreateJoint(&def);
    }

    void Step() {
        for (const Turn& t : turns) {
            float current = t.body->GetAngle() * engine::kRad2Deg;
            float turn = Balance::ShortTurn(current, t.target) * std::min(1.0f, t.force * kStep);
            t.body->SetAngularVelocity(turn * engine::kDeg2Rad / kStep);
        }
        world.Step(kStep, 8, 3);
    }
};

void BM_RagdollsEngine(benchmark::State& state) {
    EngineBattle battle(static_cast<int>(state.range(0)));
    for (auto _ : state) battle.e->Frame(kStep);
    state.counters["ragdolls"] = static_cast<double>(state.range(0));
}

void BM_RagdollsBareBox2D(benchmark::State& state) {
    EngineBattle source(static_cast<int>(state.range(0)));
    BareBattle bare(source);
    for (auto _ : state) bare.Step();
    state.counters["ragdolls"] = static_cast<double>(state.range(0));
}

}  // namespace

BENCHMARK(BM_RagdollsEngine)->Arg(20)->Arg(40)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RagdollsBareBox2D)->Arg(20)->Arg(40)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);
