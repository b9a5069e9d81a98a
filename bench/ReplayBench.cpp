// A jump in the replay viewer: the battle played again from its start, undrawn, up to the second asked for.
// The replay is a 20 v 20 of Ironclads recorded here first, with fighters tapped onto the field during the
// fight so that it lasts past a minute; the measure is a jump to 60 s of it (goal: under 3 s).
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "game/replay/ReplayTrack.h"
#include "game/replay/ReplayViewer.h"
#include "tests/support/HeadlessGame.h"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

BattleRunner::Script LongBattle() {
    BattleRunner::Script s;
    s.seed = 13;
    s.seconds = 200;
    s.fightAt = 1;
    for (int i = 0; i < 20; ++i) {
        float x = 10 + 1.2f * static_cast<float>(i);
        s.place.push_back({"Ironclad", -x, 0});
        s.place.push_back({"Ironclad", x, 0});
    }
    // Fresh fighters on both sides late in the fight (the item bar's first item).
    for (float at : {45.0f, 50.0f, 55.0f})
        for (float x : {300.0f, 980.0f}) s.taps.push_back({at, {x, 500}, "", "", false, 0});
    return s;
}

Replay Record() {
    HeadlessGame game;
    BattleRunner::Script script = LongBattle();
    engine::Random::InitState(script.seed);
    game.scenes->LoadScene(script.scene);
    BattleRunner runner(script);
    if (!runner.PlaceAll().empty()) throw std::runtime_error("the battle could not be placed");
    do game.engine->Frame(kFrame);
    while (runner.AfterFrame());
    Replay replay;
    if (std::string why = ReplayTrack::Find()->Recorded(replay); !why.empty()) throw std::runtime_error(why);
    return replay;
}

void BM_ReplayJumpTo60s(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const Replay replay = Record();
    if (replay.duration() < 60) throw std::runtime_error("the recorded battle is shorter than a minute");
    HeadlessGame game;
    game.scenes->LoadScene(1);
    game.engine->Frame(kFrame);
    ReplayViewer* viewer = ReplayViewer::Find();
    viewer->Open(replay, "bench");
    viewer->RunSeek();
    for (auto _ : state) {
        viewer->SeekTo(60);
        viewer->RunSeek();
    }
    state.counters["fight_s"] = replay.duration();
    state.counters["steps"] = static_cast<double>(ReplayTrack::Find()->step());
    engine::Log::SetEcho(true);
}
}  // namespace

BENCHMARK(BM_ReplayJumpTo60s)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
