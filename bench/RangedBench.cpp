// Ranged battles: a 10 v 10 of gunners (frames with projectiles in flight) beside the same battle with melee
// weapons, and a 100 v 100 half armed with ranged weapons with continuous collision on (projectiles are bullet
// bodies) and off (each projectile sweeps its step with a ray), to choose the cheaper way that never tunnels.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/BattleRunner.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle/BattleController.h"
#include "game/weapon/Projectile.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kFightAt = 2.0f;
constexpr float kMeasureFrom = 6.0f;  // shots are in the air and the lines are closing by now
constexpr int kFrames = 300;

struct Battle {
    std::unique_ptr<engine::Engine> e = std::make_unique<engine::Engine>();
    std::unique_ptr<engine::PhysicsWorld> physics = std::make_unique<engine::PhysicsWorld>(*e);
    std::unique_ptr<engine::AnimationSystem> animation = std::make_unique<engine::AnimationSystem>(*e);
    std::unique_ptr<BattleRunner> runner;

    Battle(const std::vector<std::string>& weapons, int perSide, bool continuous) {
        engine::Log::SetEcho(false);
        engine::Random::InitState(11);
        physics->LoadSettings();
        physics->SetContinuousPhysics(continuous);
        engine::Instantiate(engine::Resources::Load<engine::Template>("Battlefield"));
        auto* battle = e->CreateGameObject("Battle")->AddComponent<BattleController>();
        battle->MaxCapacity = 1000;
        runner = std::make_unique<BattleRunner>(Script(weapons, perSide));
        if (std::string err = runner->PlaceAll(); !err.empty()) throw std::runtime_error(err);
        while (engine::Time::time < kMeasureFrom) Frame();
    }
    ~Battle() {
        runner.reset();
        e.reset();
        animation.reset();
        physics.reset();
    }
    void Frame() {
        e->Frame(kFrame);
        runner->AfterFrame();
    }
    // Ragdolls in rows of fifty a side, each with the next weapon of the list lying in front of it.
    static BattleRunner::Script Script(const std::vector<std::string>& weapons, int perSide) {
        BattleRunner::Script s;
        s.seconds = 600;
        s.fightAt = kFightAt;
        for (int i = 0; i < perSide; ++i) {
            float x = 5.0f + 1.1f * static_cast<float>(i % 50);
            float y = 3.0f * static_cast<float>(i / 50);
            const std::string& weapon = weapons[static_cast<size_t>(i) % weapons.size()];
            for (float side : {-1.0f, 1.0f}) {
                s.place.push_back({"Ragdoll", side * x, y});
                if (!weapon.empty()) s.place.push_back({weapon, side * (x - 0.6f), y});
            }
        }
        return s;
    }
};

void Measure(benchmark::State& state, Battle& battle) {
    int frames = 0;
    double flying = 0;
    for (auto _ : state) {
        battle.Frame();
        ++frames;
        state.PauseTiming();
        flying += static_cast<double>(engine::FindObjectsOfType<Projectile>().size());
        state.ResumeTiming();
    }
    state.counters["projectiles"] = flying / frames;
    state.counters["blue_alive"] = static_cast<double>(BattleController::Instance()->Members(Team::BlueTeam).size());
    state.counters["red_alive"] = static_cast<double>(BattleController::Instance()->Members(Team::RedTeam).size());
}

const std::vector<std::string> kGuns = {"Rifle", "BurstGun", "Pistol", "Bow", "Revolver"};
const std::vector<std::string> kMelee = {"Sword", "Axe", "Spear", "Hammer", "Sword"};

void BM_GunnersBattleFrame(benchmark::State& state) {
    Battle battle(kGuns, 10, true);
    Measure(state, battle);
}
BENCHMARK(BM_GunnersBattleFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

void BM_MeleeBattleFrame(benchmark::State& state) {
    Battle battle(kMelee, 10, true);
    Measure(state, battle);
}
BENCHMARK(BM_MeleeBattleFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

// Argument: 1 continuous collision with bullet bodies, 0 swept rays.
void BM_CrowdRangedFrame(benchmark::State& state) {
    Battle battle({"Rifle", "", "BurstGun", "", "Bow", "Sword"}, 100, state.range(0) != 0);
    Measure(state, battle);
}
BENCHMARK(BM_CrowdRangedFrame)->Arg(1)->Arg(0)->Iterations(120)->Unit(benchmark::kMillisecond);

}  // namespace
