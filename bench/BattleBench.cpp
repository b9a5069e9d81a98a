// One frame of a 20 v 20 battle in mid-fight (logic, animation and physics, headless) against the physics
// step alone of the same world, so the gap between the two is what the game's logic costs.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/BattleRunner.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/actor/ActorController.h"
#include "game/battle/BattleController.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPerSide = 20;
constexpr float kFightAt = 2.0f;
constexpr float kMeasureFrom = 5.0f;  // the lines have met by now
constexpr int kFrames = 600;          // ten seconds of fighting are measured

// The battlefield with both sides in mixed characters, every other fighter with a weapon in front of it,
// played on past the Fight press until the lines have met.
struct Battle {
    std::unique_ptr<engine::Engine> e = std::make_unique<engine::Engine>();
    std::unique_ptr<engine::PhysicsWorld> physics = std::make_unique<engine::PhysicsWorld>(*e);
    std::unique_ptr<engine::AnimationSystem> animation = std::make_unique<engine::AnimationSystem>(*e);
    std::unique_ptr<BattleRunner> runner;

    Battle() {
        engine::Log::SetEcho(false);
        engine::Random::InitState(7);
        physics->LoadSettings();
        engine::Instantiate(engine::Resources::Load<engine::Template>("Battlefield"));
        e->CreateGameObject("Battle")->AddComponent<BattleController>();
        runner = std::make_unique<BattleRunner>(Script());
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
    static BattleRunner::Script Script() {
        static const char* blue[] = {"Ragdoll", "Farmer", "Brute", "Bamboo", "Knight"};
        static const char* red[] = {"Ragdoll", "Farmer", "Brute", "Sentry", "Knight"};
        static const char* weapons[] = {"Sword", "Axe", "Spear", "Hammer"};
        BattleRunner::Script s;
        s.seconds = 600;
        s.fightAt = kFightAt;
        for (int i = 0; i < kPerSide; ++i) {
            float x = 5.0f + 1.2f * static_cast<float>(i);
            s.place.push_back({blue[i % 5], -x, 0});
            s.place.push_back({red[i % 5], x, 0});
            if (i % 2 == 1) continue;
            s.place.push_back({weapons[(i / 2) % 4], -x + 0.8f, 0});
            s.place.push_back({weapons[(i / 2 + 1) % 4], x - 0.8f, 0});
        }
        return s;
    }
};

int Alive(Team team) { return static_cast<int>(BattleController::Instance()->Members(team).size()); }

void Report(benchmark::State& state, int stepsRun, int frames) {
    state.counters["steps_per_frame"] = static_cast<double>(stepsRun) / frames;
    state.counters["blue_alive"] = Alive(Team::BlueTeam);
    state.counters["red_alive"] = Alive(Team::RedTeam);
}

void BM_BattleFrame(benchmark::State& state) {
    Battle battle;
    float fixedBefore = engine::Time::fixedTime;
    int frames = 0;
    for (auto _ : state) {
        battle.Frame();
        ++frames;
    }
    Report(state, static_cast<int>((engine::Time::fixedTime - fixedBefore) / engine::Time::fixedDeltaTime + 0.5f),
           frames);
}
BENCHMARK(BM_BattleFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

// The same world's fixed steps at the rate a frame runs them, without the frame's other systems.
void BM_BattlePhysicsOnly(benchmark::State& state) {
    Battle battle;
    float owed = 0;
    int steps = 0, frames = 0;
    for (auto _ : state) {
        for (owed += kFrame; owed + 1e-6f >= engine::Time::fixedDeltaTime; owed -= engine::Time::fixedDeltaTime) {
            battle.physics->PhysicsStep(engine::Time::fixedDeltaTime);
            ++steps;
        }
        ++frames;
    }
    Report(state, steps, frames);
}
BENCHMARK(BM_BattlePhysicsOnly)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
