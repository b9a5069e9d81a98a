#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/JsonFile.h"
#include "engine/data/PlayerPrefs.h"
#include "game/replay/ReplayTrack.h"
#include "game/replay/ReplayViewer.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/QuietStore.h"

using namespace engine;

namespace {

// A fight and what the replay track made of it: the world hash at every step of the battle, by step.
struct Fight {
    std::vector<uint64_t> byStep;
    std::vector<uint64_t> bySecond;  // at every whole second of game time, from the run's start
    Replay replay;
    std::string recorded;  // what kept it from being a replay
};

BattleRunner::Script Load(const std::string& file) {
    BattleRunner::Script script;
    EXPECT_EQ(BattleRunner::Parse(std::string(BATTLE_TEST_DATA "/battles/") + file, script), "");
    return script;
}

// Plays a battle file to its end. `record` false: the scene's replay track keeps nothing of the fight.
Fight Play(const BattleRunner::Script& script, bool record = true) {
    Fight out;
    HeadlessGame game;
    Random::InitState(script.seed);
    game.scenes->LoadScene(script.scene);
    ReplayTrack::Find()->recordFights = record;
    BattleRunner runner(script);
    EXPECT_EQ(runner.PlaceAll(), "");
    double next = 1;
    do {
        game.engine->Frame(HeadlessGame::kFrame);
        if (ReplayTrack* t = ReplayTrack::Find(); t && t->step() >= 0) {
            out.byStep.resize(static_cast<size_t>(t->step()) + 1);
            out.byStep[static_cast<size_t>(t->step())] = WorldHash();
        }
        for (; Time::time + 1e-4 >= next; next += 1) out.bySecond.push_back(WorldHash());
    } while (runner.AfterFrame());
    if (ReplayTrack* t = ReplayTrack::Find()) out.recorded = t->Recorded(out.replay);
    return out;
}

// The replay as the end screen writes it, read back as a battle file.
BattleRunner::Script ThroughFile(const Replay& replay) {
    BattleRunner::Script script;
    EXPECT_EQ(BattleRunner::ParseText(replay.ToDocument().dump(), "replay.json", script), "");
    EXPECT_TRUE(script.replay.has_value());
    return script;
}

std::string Refusal(const std::string& text) {
    BattleRunner::Script script;
    return BattleRunner::ParseText(text, "r.json", script);
}
}  // namespace

// Record, write, read, play: the replay's battle is the fight, bit for bit at every step, a tap that placed a
// fighter and a change of speed during the fight included; the world hashes by game time match too.
TEST(Replay, RoundTripThroughTheFilePlaysTheSameFight) {
    QuietStore store("replay");
    Fight fought = Play(Load("replay_fight.json"));
    ASSERT_EQ(fought.recorded, "");
    const Replay& replay = fought.replay;
    ASSERT_EQ(replay.actions.size(), 2u) << "the tap and the speed change";
    EXPECT_EQ(replay.actions[0].kind, Replay::Action::Kind::Place);
    EXPECT_EQ(replay.actions[1].kind, Replay::Action::Kind::Clock);
    EXPECT_EQ(replay.actions[1].scale, 2.0f);
    ASSERT_GT(replay.steps, 120);
    ASSERT_GE(fought.byStep.size(), static_cast<size_t>(replay.steps));

    Fight again = Play(ThroughFile(replay));
    ASSERT_GE(again.byStep.size(), static_cast<size_t>(replay.steps));
    for (long s = 1; s <= replay.steps; ++s)
        ASSERT_EQ(WorldHashText(fought.byStep[s]), WorldHashText(again.byStep[s])) << "first difference at step " << s;
    EXPECT_NE(fought.byStep[60], fought.byStep[120]) << "the world moves, so the hash sees it";
    // From the first whole second after Fight to the end, --hash-every sees the same world at the same times.
    const size_t from = static_cast<size_t>(replay.fightTime) + 1, to = static_cast<size_t>(replay.fightTime + replay.duration());
    ASSERT_GE(to, from + 2);
    ASSERT_GE(again.bySecond.size(), to);
    for (size_t s = from; s <= to; ++s) EXPECT_EQ(fought.bySecond[s - 1], again.bySecond[s - 1]) << "at " << s << " s";
}

// Recording looks on and nothing more: the run that keeps nothing is the same run, frame for frame. Each
// run has a store of its own (the first Fight ends the tutorial, whose objects the hash counts).
TEST(Replay, RecordingDoesNotChangeTheBattle) {
    BattleRunner::Script script = Load("replay_fight.json");
    auto fresh = [&](bool record) {
        QuietStore store("replay");
        return Play(script, record);
    };
    Fight recorded = fresh(true), plain = fresh(false);
    ASSERT_GE(recorded.bySecond.size(), 6u);
    EXPECT_EQ(recorded.recorded, "");
    EXPECT_EQ(plain.recorded, "There is no battle to save");
    EXPECT_EQ(recorded.bySecond, plain.bySecond);
}

// A replay of a newer or unknown format, or a damaged one, is refused with one message saying so.
TEST(Replay, RefusesNewerUnknownAndDamagedFiles) {
    QuietStore store("replay");
    Fight fought = Play(Load("replay_fight.json"));
    ASSERT_EQ(fought.recorded, "");
    const nlohmann::json good = fought.replay.ToDocument();
    ASSERT_EQ(Refusal(good.dump()), "");
    auto changed = [&](auto edit, bool recheck = true) {
        nlohmann::json doc = good;
        edit(doc);
        if (recheck) {
            doc.erase(JsonFile::kCheckKey);
            doc[JsonFile::kCheckKey] = JsonFile::Checksum(doc);
        }
        return doc.dump();
    };
    struct Case {
        std::string text, says;
    } cases[] = {
        {changed([](auto& d) { d["format"] = 2; }), "saved by a newer version of the game"},
        {changed([](auto& d) { d["format"] = "one"; }), "format version"},
        {changed([](auto& d) { d.erase("format"); }), "format version"},
        {changed([](auto& d) { d["replay"]["steps"] = 12; }, false), "damaged (it does not match its checksum)"},
        {changed([](auto& d) { d["replay"]["units"][0]["item"] = "NoSuchThing"; }), "item of this game"},
        {changed([](auto& d) { d["replay"]["actions"][0]["step"] = 100000000; }), "frame number"},
        {changed([](auto& d) { d["replay"].erase("battle_seed"); }), "battle_seed"},
        {changed([](auto& d) { d["place"] = {{{"item", "Ragdoll"}, {"x", -3}}}; }), "lays out its own armies"},
        {good.dump().substr(0, good.dump().size() / 2), "not valid JSON"},
    };
    for (const Case& c : cases) {
        std::string said = Refusal(c.text);
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_EQ(said.find('\n'), std::string::npos) << "one line: " << said;
    }
    // The viewer's reader names the file.
    const std::string file = testing::TempDir() + "replay-cut-" + std::to_string(::getpid()) + ".json";
    std::ofstream(file) << good.dump().substr(0, 100);
    Replay out;
    std::string said = Replay::Read(file, out);
    EXPECT_EQ(said.rfind(file + ": ", 0), 0u) << said;
    std::remove(file.c_str());
}

// A jump plays the battle again from its start: it lands on the state that playing straight through reaches,
// backwards and forwards alike.
TEST(Replay, SeekLandsWhereStraightPlayGoes) {
    QuietStore store("replay");
    Fight fought = Play(Load("replay_fight.json"));
    ASSERT_EQ(fought.recorded, "");
    const Replay& replay = fought.replay;
    HeadlessGame game;
    game.scenes->LoadScene(1);
    game.engine->Frame(HeadlessGame::kFrame);
    ReplayViewer* viewer = ReplayViewer::Find();
    ReplayTrack* track = ReplayTrack::Find();
    ASSERT_TRUE(viewer && track);
    viewer->Open(replay, "test");
    ASSERT_TRUE(viewer->SeekPending());
    viewer->RunSeek();
    ASSERT_EQ(track->step(), 0);
    std::vector<uint64_t> straight;
    while (track->step() < replay.steps) {
        ASSERT_EQ(viewer->FramesDue(), 1);
        game.engine->Frame(HeadlessGame::kFrame);
        straight.resize(static_cast<size_t>(track->step()) + 1);
        straight[static_cast<size_t>(track->step())] = WorldHash();
    }
    for (long to : {replay.steps / 3, replay.steps - 1, 100L}) {
        viewer->SeekTo(replay.GameTimeAt(to));
        viewer->RunSeek();
        ASSERT_EQ(track->step(), to);
        EXPECT_EQ(WorldHashText(WorldHash()), WorldHashText(straight[static_cast<size_t>(to)])) << "after a jump to step " << to;
    }
    // The viewer's own speeds leave the battle's frames alone: paused, none are due; slow, one in four.
    viewer->PauseClick();
    EXPECT_EQ(viewer->FramesDue(), 0);
    viewer->SlowClick();
    int due = 0;
    for (int i = 0; i < 8; ++i) due += viewer->FramesDue();
    EXPECT_EQ(due, 2);
    viewer->Close();
    EXPECT_FALSE(ReplayTrack::Playing());
}

// Undo, redo and a right-click removal during the fight are replayed as what they did: the record's object
// taken away or put back, in the editor's turn of the frame.
TEST(Replay, EditsDuringTheFightPlayTheSameFight) {
    QuietStore store("replay");
    BattleRunner::Script script = Load("replay_fight.json");
    auto key = [](float at, const char* keys) {
        BattleRunner::Tap t;
        t.at = at;
        t.key = keys;
        return t;
    };
    script.taps.push_back(key(4.4f, "ctrl+z"));  // the fighter tapped in at 4 s goes
    script.taps.push_back(key(4.6f, "ctrl+y"));  // and comes back
    BattleRunner::Tap right;
    right.at = 4.8f;
    right.point = {500, 520};
    right.right = true;  // and is clicked away
    script.taps.push_back(right);
    std::stable_sort(script.taps.begin(), script.taps.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
    Fight fought = Play(script);
    ASSERT_EQ(fought.recorded, "");
    int edits = 0;
    for (const Replay::Action& a : fought.replay.actions)
        edits += a.kind == Replay::Action::Kind::TakeAway || a.kind == Replay::Action::Kind::PutBack;
    EXPECT_GE(edits, 2) << "the undo and the redo at least";
    Fight again = Play(ThroughFile(fought.replay));
    ASSERT_GE(again.byStep.size(), static_cast<size_t>(fought.replay.steps));
    for (long s = 1; s <= fought.replay.steps; ++s)
        ASSERT_EQ(WorldHashText(fought.byStep[s]), WorldHashText(again.byStep[s])) << "first difference at step " << s;
}
