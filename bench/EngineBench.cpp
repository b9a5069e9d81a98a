// Costs of the engine core: copying a fighter-sized template and running one frame of many components.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"

using namespace engine;

namespace {
// A little work per frame, as a balance or a state machine does.
class Ticker : public Component {
    REFLECT_TYPE(Ticker)
    float value = 0;
    float rate = 1;
    Ref<Transform> target;
    void Update() override {
        value += rate * Time::deltaTime;
        // The tiny factor keeps value almost unchanged while the read through the reference still
        // has to be done. Tickers without a target skip it.
        if (target) value += target->localRotation() * 1e-6f;
    }
};

// Fourteen parts in a tree like a fighter's: torso, head, two arms of three, two legs of three, extras.
std::string FighterJson() {
    auto part = [](const std::string& name, const std::string& kids) {
        return R"({"name": ")" + name + R"(", "position": [0, -0.4], "components": [{"type": "Ticker", "rate": 2,
                  "target": "."}, {"type": "Ticker"}], "children": [)" + kids + "]}";
    };
    // Nested from the tip inwards: part 1 holds part 2, which holds part 3. Four limbs, the head
    // and the root make 4 * 3 + 2 = 14 nodes.
    auto limb = [&](const std::string& n) { return part(n + "1", part(n + "2", part(n + "3", ""))); };
    std::string kids = part("Head", "") + "," + limb("LArm") + "," + limb("RArm") + "," + limb("LLeg") + "," +
                       limb("RLeg");
    return R"({"name": "Fighter", "components": [{"type": "Ticker", "target": "Head"}], "children": [)" + kids + "]}";
}

struct ScratchContent {
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("bench-content-" + std::to_string(::getpid()));
    ScratchContent() {
        std::filesystem::create_directories(root / "templates");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // anything loads it.
        std::ofstream(root / "templates" / "Fighter.json") << FighterJson();
        Resources::SetContentRoot(root.string());
        Log::SetEcho(false);
    }
    ~ScratchContent() {
        Resources::SetContentRoot(BATTLE_CONTENT_DIR);
        std::filesystem::remove_all(root);
    }
};
}  // namespace

// The names given here match the "rate" and "target" keys that FighterJson writes.
REFLECT(Ticker, Component) {
    t.Field("value", &Ticker::value).Field("rate", &Ticker::rate).Field("target", &Ticker::target);
}

static void BM_InstantiateFighterTemplate(benchmark::State& state) {
    // Declared before the engine so that it is destroyed after it, and the folder outlives the
    // engine.
    ScratchContent content;
    Engine engine;
    const Template* fighter = Resources::Load<Template>("Fighter");
    // After SkipWithError the range-for loop below runs no iterations, so a null template never
    // reaches Instantiate.
    if (!fighter || fighter->tree().nodes.size() != 14) state.SkipWithError("fighter template did not load");
    for (auto _ : state) {
        GameObject* go = Instantiate(fighter, Vec3{0, 1, 0}, 0);
        benchmark::DoNotOptimize(go);
        // Destroying each copy keeps the world from growing between iterations, and the pause
        // keeps that cost out of the result.
        state.PauseTiming();
        engine.DestroyImmediate(go);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateFighterTemplate);

static void BM_FrameWithActiveComponents(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < state.range(0); ++i) engine.CreateGameObject("o")->AddComponent<Ticker>();
    // One untimed frame first, so work done only on a component's first frame isn't measured.
    engine.Frame(1.0f / 60);
    for (auto _ : state) engine.Frame(1.0f / 60);
    // Counts component updates, not frames: 10 iterations with 1000 objects are 10000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithActiveComponents)->Arg(1000);
