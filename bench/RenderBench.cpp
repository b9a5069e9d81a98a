// One off-screen 1280 x 720 frame of a crowded battle: the battlefield and 40 standing fighters of the real
// content (about 600 sprites), drawn through the same path as the window.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Template.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "game/actor/ActorController.h"

namespace {
constexpr int kFighters = 40;
// Time allowed for one frame, in milliseconds; of_goal is the measured average divided by it.
constexpr double kGoalMs = 4;
// Each name also needs a template with "Red" appended for the other team. The 5 in BuildBattle is
// this list's length and must change with it.
const char* const kLooks[] = {"Ragdoll", "characters/Bamboo", "characters/Farmer", "characters/Brute",
                              "characters/Knight"};

void BuildBattle(engine::Engine& e) {
    auto* cam = e.CreateGameObject("Camera")->AddComponent<engine::Camera>();
    cam->orthographicSize = 9;
    cam->transform().SetPosition({0.6f, 4.5f, -10});
    engine::Instantiate(engine::Resources::Load<engine::Template>("Battlefield"));
    for (int f = 0; f < kFighters; ++f) {
        bool blue = f % 2 == 0;
        std::string look = kLooks[(f / 2) % 5];
        if (!blue) look += "Red";
        const engine::Template* t = engine::Resources::Load<engine::Template>(look);
        // Fighters come in facing pairs with the same look: f = 0 and 1 stand at x = -1 and 1, and
        // the last pair, 38 and 39, at -14.3 and 14.3.
        float x = (1.0f + 0.7f * static_cast<float>(f / 2)) * (blue ? -1.0f : 1.0f);
        engine::GameObject* go = engine::Instantiate(t, engine::Vec3{x, 0, 0}, 0);
        go->GetComponent<ActorController>()->SetTeam(blue ? Team::BlueTeam : Team::RedTeam);
    }
}

void BM_RenderBattleFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    auto e = std::make_unique<engine::Engine>();
    auto physics = std::make_unique<engine::PhysicsWorld>(*e);
    {
        // The inner scope destroys the renderer before the engine it was built on is reset.
        engine::Renderer renderer(*e);
        BuildBattle(*e);
        for (int i = 0; i < 30; ++i) e->Frame(1.0f / 60);  // stand up; rasterises the sprites once
        auto start = std::chrono::steady_clock::now();
        for (auto _ : state) renderer.Draw();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // An average over all iterations: 3 ms a frame gives 0.75, and anything above 1 misses the
        // goal.
        state.counters["of_goal"] = ms / static_cast<double>(state.iterations()) / kGoalMs;
        state.counters["sprites"] = renderer.spritesDrawn();
        state.counters["textures"] = static_cast<double>(renderer.textures().size());
    }
    // Explicit resets fix the order, since scope exit would destroy physics ahead of the engine.
    e.reset();
    physics.reset();
}
BENCHMARK(BM_RenderBattleFrame)->Unit(benchmark::kMillisecond);

}  // namespace
