// Frames of a battle in mid-fight (logic, animation and physics, headless) at 20 to 200 a side, each against
// the bare Box2D step of the same world cloned at the start of the measurement, and the game's own physics
// step alone, so the gap between them is what the game's logic costs; and the dense crowd of 150 a side
// dropped in stacked rows, from the Fight press on, for its slowest frames.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/BattleRunner.h"
#include "app/FrameProfile.h"
#include "bench/BareWorld.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameTiming.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSimulation.h"
#include "game/actor/ActorController.h"
#include "game/battle/BattleController.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kFightAt = 1.0f;
constexpr float kMeasureFrom = 4.0f;  // the lines have met by now

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// This thread's CPU time: on a shared machine a frame's wall time also holds the time other programs had
// the core, which the slowest frames show most.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// How the sides stand, as `bench/scaling.py --formation` places them: one row each, or four rows dropped one
// above the other.
enum class Formation { Rows, Stacked };
constexpr int kStackedRows = 4;
constexpr float kStackedRise = 0.5f;

// The battlefield with both sides in mixed characters in rows from x = +-3, every other fighter with a melee
// pick-up in front of it, played on past the Fight press until the given time (by default until the lines
// have met).
struct Battle {
    std::unique_ptr<engine::Engine> e = std::make_unique<engine::Engine>();
    std::unique_ptr<engine::PhysicsWorld> physics = std::make_unique<engine::PhysicsWorld>(*e);
    std::unique_ptr<engine::AnimationSystem> animation = std::make_unique<engine::AnimationSystem>(*e);
    std::unique_ptr<engine::ParticleSimulation> particles = std::make_unique<engine::ParticleSimulation>(*e);
    std::unique_ptr<BattleRunner> runner;

    explicit Battle(int perSide, Formation formation = Formation::Rows, float measureFrom = kMeasureFrom) {
        engine::Log::SetEcho(false);
        engine::Random::InitState(7);
        BattleController::capOverride = perSide;
        physics->LoadSettings();
        engine::Instantiate(engine::Resources::Load<engine::Template>("Battlefield"));
        e->CreateGameObject("Battle")->AddComponent<BattleController>();
        runner = std::make_unique<BattleRunner>(Script(perSide, formation));
        if (std::string err = runner->PlaceAll(); !err.empty()) throw std::runtime_error(err);
        while (engine::Time::time < measureFrom) Frame();
    }
    ~Battle() {
        runner.reset();
        e.reset();
        particles.reset();
        animation.reset();
        physics.reset();
        BattleController::capOverride.reset();
    }
    void Frame() {
        e->Frame(kFrame);
        runner->AfterFrame();
    }
    static BattleRunner::Script Script(int perSide, Formation formation) {
        static const char* blue[] = {"Ragdoll", "Farmer", "Brute", "Bamboo", "Knight"};
        static const char* red[] = {"Ragdoll", "Farmer", "Brute", "Sentry", "Knight"};
        static const char* weapons[] = {"Sword", "Axe", "Spear", "Hammer"};
        BattleRunner::Script s;
        s.seconds = 3600;
        s.fightAt = kFightAt;
        int rows = formation == Formation::Stacked ? kStackedRows : 1;
        int perRow = (perSide + rows - 1) / rows;
        // Closer rows for big sides, so that everyone stands within the battlefield (x = -40 to 40).
        float gap = std::min(0.6f, 36.0f / static_cast<float>(perRow));
        for (int i = 0; i < perSide; ++i) {
            float x = 3.0f + gap * static_cast<float>(i % perRow);
            float y = kStackedRise * static_cast<float>(i / perRow);
            s.place.push_back({blue[i % 5], -x, y});
            s.place.push_back({red[i % 5], x, y});
            if (i % 2 == 1) continue;
            s.place.push_back({weapons[(i / 2) % 4], -x + gap / 2, y});
            s.place.push_back({weapons[(i / 2 + 1) % 4], x - gap / 2, y});
        }
        return s;
    }
};

// What the broad phase and the solver had to do at the end of the run: contacts kept (most only have
// overlapping boxes), those touching, and bodies awake.
void WorldCounters(benchmark::State& state, b2World& world) {
    int touching = 0, awake = 0;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) touching += c->IsTouching() ? 1 : 0;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) awake += b->IsAwake() ? 1 : 0;
    state.counters["contacts"] = world.GetContactCount();
    state.counters["touching"] = touching;
    state.counters["awake"] = awake;
    const b2BroadPhase& bp = world.GetContactManager().m_broadPhase;
    state.counters["tree_height"] = bp.GetTreeHeight();
    state.counters["tree_quality"] = bp.GetTreeQuality();
    state.counters["proxies"] = bp.GetProxyCount();
}

int Alive(Team team) { return static_cast<int>(BattleController::Instance()->Members(team).size()); }

// Median milliseconds per frame of a bare copy of the world left to run on its own from the end of the
// measured frames: without the game's balances beyond a turn and without fighting it settles and sleeps, so
// this is a floor, not the same world.
double SettlingBareFrameMs(Battle& battle, int frames) {
    BareWorld bare(*battle.e, *battle.physics);
    std::vector<double> times;
    float owed = 0;
    for (int f = 0; f < frames; ++f) {
        Clock::time_point start = Clock::now();
        for (owed += kFrame; owed + 1e-6f >= engine::Time::fixedDeltaTime; owed -= engine::Time::fixedDeltaTime)
            bare.Step(engine::Time::fixedDeltaTime);
        times.push_back(Ms(Clock::now() - start));
    }
    return FrameProfile::Quantile(times, 0.5);
}

// Bare copies of the game's world taken at moments of the fight, each timed over a few steps after the one
// that finds its contacts: the same bodies, joints, poses and velocities as the game's step of that moment,
// stepped by Box2D alone. The copies start cold (no warm-started impulses), which changes nothing a
// fixed-iteration solver pays for.
class BareSamples {
public:
    static constexpr int kEvery = 30, kSteps = 3;
    void Take(Battle& battle) {
        BareWorld bare(*battle.e, *battle.physics);
        float dt = engine::Time::fixedDeltaTime;
        bare.Step(dt);
        for (int i = 0; i < kSteps; ++i) {
            Clock::time_point start = Clock::now();
            bare.Step(dt);
            stepMs_.push_back(Ms(Clock::now() - start));
        }
    }
    double MedianStepMs() const { return FrameProfile::Quantile(stepMs_, 0.5); }

private:
    std::vector<double> stepMs_;
};

// The frame's median and p99; its mean against the mean Box2D step inside the same frames ("x_step"); the
// median Box2D step inside the game against that of bare copies of the same moments ("step_x_bare": what the
// game's callbacks, filter and world add to Box2D's own work); the frame against the bare copies' steps at
// the frames' rate ("x_bare"); a frame that ran one step against one bare step ("stepped_x_bare"); and against
// a copy left to settle ("x_settled_bare", the old floor).
void BM_BattleFrame(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)));
    std::vector<double> times;
    BareSamples samples;
    std::vector<double> stepTimes;   // the Box2D step of frames that ran exactly one
    std::vector<double> steppedFrames;  // those frames whole
    double frameSum = 0, stepSum = 0, steps = 0;
    engine::FrameTiming::SetEnabled(true);
    std::vector<double> cpu;
    for (auto _ : state) {
        double fixedBefore = engine::Time::fixedTime;
        double cpuStart = ThreadCpuMs();
        Clock::time_point start = Clock::now();
        battle.Frame();
        times.push_back(Ms(Clock::now() - start));
        cpu.push_back(ThreadCpuMs() - cpuStart);
        frameSum += times.back();
        stepSum += engine::FrameTiming::last().physicsMs;
        double ran = std::round((engine::Time::fixedTime - fixedBefore) / engine::Time::fixedDeltaTime);
        steps += ran;
        if (ran == 1) {
            stepTimes.push_back(engine::FrameTiming::last().physicsMs);
            steppedFrames.push_back(times.back());
        }
        if (times.size() % BareSamples::kEvery != 0) continue;
        state.PauseTiming();
        samples.Take(battle);
        state.ResumeTiming();
    }
    engine::FrameTiming::SetEnabled(false);
    double median = FrameProfile::Quantile(times, 0.5);
    double settling = SettlingBareFrameMs(battle, static_cast<int>(times.size()));
    double gameStep = FrameProfile::Quantile(stepTimes, 0.5), bareStep = samples.MedianStepMs();
    state.counters["x_step"] = stepSum > 0 ? frameSum / stepSum : 0;
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = FrameProfile::Quantile(times, 0.99);
    state.counters["p99_x_median"] = median > 0 ? FrameProfile::Quantile(times, 0.99) / median : 0;
    state.counters["max_ms"] = *std::max_element(times.begin(), times.end());
    // The same in CPU time, which other programs on a shared core do not lengthen.
    double cpuMedian = FrameProfile::Quantile(cpu, 0.5);
    state.counters["cpu_median_ms"] = cpuMedian;
    state.counters["cpu_p99_ms"] = FrameProfile::Quantile(cpu, 0.99);
    state.counters["cpu_p99_x_median"] = cpuMedian > 0 ? FrameProfile::Quantile(cpu, 0.99) / cpuMedian : 0;
    state.counters["step_ms"] = gameStep;
    state.counters["bare_step_ms"] = bareStep;
    state.counters["step_x_bare"] = bareStep > 0 ? gameStep / bareStep : 0;
    // Like for like: a frame that ran one step against one bare step. And the slowest steps of Box2D alone
    // against its median, the part of the frame's p99 that no game-side work can remove.
    double steppedFrame = FrameProfile::Quantile(steppedFrames, 0.5);
    state.counters["stepped_frame_ms"] = steppedFrame;
    state.counters["stepped_x_bare"] = bareStep > 0 ? steppedFrame / bareStep : 0;
    state.counters["step_p99_x_median"] = gameStep > 0 ? FrameProfile::Quantile(stepTimes, 0.99) / gameStep : 0;
    // The bare copies' steps at the rate the frames ran them: the Box2D floor of the same frames.
    double bareFrame = bareStep * steps / static_cast<double>(times.size());
    state.counters["bare_ms"] = bareFrame;
    state.counters["x_bare"] = bareFrame > 0 ? median / bareFrame : 0;
    state.counters["settled_bare_ms"] = settling;
    state.counters["x_settled_bare"] = settling > 0 ? median / settling : 0;
    state.counters["blue_alive"] = Alive(Team::BlueTeam);
    state.counters["red_alive"] = Alive(Team::RedTeam);
    state.counters["bodies"] = battle.physics->bodyCount();
    WorldCounters(state, battle.physics->world());
}
BENCHMARK(BM_BattleFrame)->Arg(20)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BattleFrame)->Arg(50)->Arg(100)->Arg(150)->Arg(200)->Iterations(180)->Unit(benchmark::kMillisecond);

// 150 a side dropped in four stacked rows, 10 s of frames from the Fight press on: the lines meet as blocks,
// when Box2D finds the most new pairs. The slowest frames are the measure here (p99, max), beside the median
// and the Box2D step's own p99 and max; the frame's CPU time too (`cpu_*`), which other programs on a shared
// core do not lengthen.
void BM_CrowdFrame(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)), Formation::Stacked, kFightAt);
    std::vector<double> times, cpu, steps;
    engine::FrameTiming::SetEnabled(true);
    for (auto _ : state) {
        double cpuStart = ThreadCpuMs();
        Clock::time_point start = Clock::now();
        battle.Frame();
        times.push_back(Ms(Clock::now() - start));
        cpu.push_back(ThreadCpuMs() - cpuStart);
        steps.push_back(engine::FrameTiming::last().physicsMs);
    }
    engine::FrameTiming::SetEnabled(false);
    double median = FrameProfile::Quantile(times, 0.5);
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = FrameProfile::Quantile(times, 0.99);
    state.counters["max_ms"] = *std::max_element(times.begin(), times.end());
    state.counters["p99_x_median"] = median > 0 ? FrameProfile::Quantile(times, 0.99) / median : 0;
    state.counters["cpu_median_ms"] = FrameProfile::Quantile(cpu, 0.5);
    state.counters["cpu_p99_ms"] = FrameProfile::Quantile(cpu, 0.99);
    state.counters["cpu_max_ms"] = *std::max_element(cpu.begin(), cpu.end());
    state.counters["step_median_ms"] = FrameProfile::Quantile(steps, 0.5);
    state.counters["step_p99_ms"] = FrameProfile::Quantile(steps, 0.99);
    state.counters["step_max_ms"] = *std::max_element(steps.begin(), steps.end());
    state.counters["blue_alive"] = Alive(Team::BlueTeam);
    state.counters["red_alive"] = Alive(Team::RedTeam);
    state.counters["bodies"] = battle.physics->bodyCount();
    WorldCounters(state, battle.physics->world());
}
BENCHMARK(BM_CrowdFrame)->Arg(150)->Iterations(600)->Unit(benchmark::kMillisecond);

// The 20 v 20 frame from the same moment with the solver's velocity and position passes given by the
// arguments instead of the content's: what each pass costs in a whole frame.
void BM_BattleFrameIterations(benchmark::State& state) {
    Battle battle(20);
    battle.physics->SetIterations(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    double frameSum = 0, stepSum = 0;
    engine::FrameTiming::SetEnabled(true);
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        battle.Frame();
        frameSum += Ms(Clock::now() - start);
        stepSum += engine::FrameTiming::last().physicsMs;
    }
    engine::FrameTiming::SetEnabled(false);
    double frames = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = frameSum / frames;
    state.counters["step_ms"] = stepSum / frames;
    WorldCounters(state, battle.physics->world());
}
BENCHMARK(BM_BattleFrameIterations)
    ->ArgsProduct({{2, 3, 4, 6, 8}, {1, 2, 3}})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

// The same world's fixed steps through the game's physics bridge, at the rate a frame runs them, without the
// frame's other systems. Nothing balances or fights, so the fighters fall and settle: this measures the
// bridge around a quieter world, not the Box2D floor of a battle frame (BM_BattleFrame's bare copies are).
void BM_BattlePhysicsOnly(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)));
    float owed = 0;
    for (auto _ : state)
        for (owed += kFrame; owed + 1e-6f >= engine::Time::fixedDeltaTime; owed -= engine::Time::fixedDeltaTime)
            battle.physics->PhysicsStep(engine::Time::fixedDeltaTime);
}
BENCHMARK(BM_BattlePhysicsOnly)->Arg(20)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
