// Start-up to the first main-menu frame, and a cold load of the sandbox scene, as a player meets them: every
// content file read and compiled afresh. Each reports its time against its goal ("of_goal" at most 1).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <memory>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

constexpr double kStartGoalMs = 500;
constexpr double kSceneGoalMs = 300;

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The game's own start: systems, the content check, the main menu and its first frame (headless, so no
// window appears); its "ran 1 frames" line is kept out of the benchmark's output.
void BM_StartToFirstMenuFrame(benchmark::State& state) {
    engine::Log::SetEcho(false);
    CommandLine cmd;
    cmd.headless = true;
    cmd.scene = 0;
    cmd.frames = 1;
    int out = dup(STDOUT_FILENO);
    double total = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        engine::Resources::ClearCache();
        std::fflush(stdout);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        {
            App app;
            if (app.Run(cmd) != 0) state.SkipWithError("the game did not start");
        }
        std::fflush(stdout);
        dup2(out, STDOUT_FILENO);
        close(null);
        total += Ms(Clock::now() - start);
    }
    close(out);
    state.counters["of_goal"] = total / static_cast<double>(state.iterations()) / kStartGoalMs;
}
BENCHMARK(BM_StartToFirstMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SceneLoadSandbox(benchmark::State& state) {
    engine::Log::SetEcho(false);
    auto e = std::make_unique<engine::Engine>();
    auto physics = std::make_unique<engine::PhysicsWorld>(*e);
    {
        engine::SceneManager scenes(*e);
        scenes.LoadBuildList();
        double total = 0;
        for (auto _ : state) {
            Clock::time_point start = Clock::now();
            engine::Resources::ClearCache();
            scenes.LoadScene(1);
            total += Ms(Clock::now() - start);
        }
        state.counters["of_goal"] = total / static_cast<double>(state.iterations()) / kSceneGoalMs;
        state.counters["objects"] = static_cast<double>(e->objectCount());
    }
    e.reset();
    physics.reset();
}
BENCHMARK(BM_SceneLoadSandbox)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
