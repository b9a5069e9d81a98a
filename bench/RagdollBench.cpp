// Standing ragdolls with their balances: one engine frame per fixed step, against the same bodies, joints
// and balance turns in a bare Box2D world cloned from the engine's, so the ratio is the engine's overhead.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BareWorld.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/actor/ActorController.h"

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

void BM_RagdollsEngine(benchmark::State& state) {
    EngineBattle battle(static_cast<int>(state.range(0)));
    for (auto _ : state) battle.e->Frame(kStep);
    state.counters["ragdolls"] = static_cast<double>(state.range(0));
}

void BM_RagdollsBareBox2D(benchmark::State& state) {
    EngineBattle source(static_cast<int>(state.range(0)));
    BareWorld bare(*source.e, *source.physics);
    for (auto _ : state) bare.Step(kStep);
    state.counters["ragdolls"] = static_cast<double>(state.range(0));
}

}  // namespace

BENCHMARK(BM_RagdollsEngine)->Arg(20)->Arg(40)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RagdollsBareBox2D)->Arg(20)->Arg(40)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);
