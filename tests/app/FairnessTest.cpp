#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "tests/support/HeadlessGame.h"

using namespace engine;

namespace {
// Two wolves a side, an army and its mirror image, from x = +-4 outwards 1.5 apart; `blueFirst` lists the blue
// placements first. Wolves have no pick-ups and no draws before the fight, and mirrored wolves meet head on, so
// whatever the order of making decides shows plainly: before it was side-neutral, the side made first won
// every battle, and every seed fought the same one.
BattleRunner::Script MirroredWolves(bool blueFirst, uint64_t seed) {
    BattleRunner::Script script;
    script.seed = seed;
    script.seconds = 60;
    script.fightAt = 2;
    for (float side : {blueFirst ? -1.0f : 1.0f, blueFirst ? 1.0f : -1.0f})
        for (int i = 0; i < 2; ++i) script.place.push_back({"Wolf", side * (4 + 1.5f * i), 0});
    return script;
}

// The battle's entry of the summary, from a fresh game and an empty settings store.
nlohmann::json Fight(const BattleRunner::Script& script, const std::string& store) {
    std::remove(store.c_str());
    PlayerPrefs::SetPath(store);
    HeadlessGame game;
    Random::InitState(script.seed);
    game.scenes->LoadScene(script.scene);
    BattleRunner runner(script);
    EXPECT_EQ(runner.PlaceAll(), "");
    do game.engine->Frame(HeadlessGame::kFrame);
    while (runner.AfterFrame());
    nlohmann::json summary = runner.Summary();
    return summary["battles"].empty() ? nlohmann::json() : summary["battles"][0];
}

// What a side did in one battle: its damage to the other side and how many of its fighters it lost.
struct SideTally {
    int dealt = 0, lost = 0;
    bool operator==(const SideTally&) const = default;
};
std::pair<SideTally, SideTally> Tally(const nlohmann::json& battle) {
    SideTally blue, red;
    for (const auto& f : battle["fighters"]) {
        SideTally& t = f["team"] == "BlueTeam" ? blue : red;
        t.dealt += f["damage_dealt"].get<int>();
        t.lost += f["died_at"].is_null() ? 0 : 1;
    }
    return {blue, red};
}
std::string Text(const std::pair<SideTally, SideTally>& t) {
    return "blue dealt " + std::to_string(t.first.dealt) + ", lost " + std::to_string(t.first.lost) + "; red dealt " +
           std::to_string(t.second.dealt) + ", lost " + std::to_string(t.second.lost);
}
}  // namespace

// The order the player placed in must not decide a battle: the same armies placed blue first or red first
// fight the same battle, blow for blow, and the seed (not the placing) decides which side is made first.
TEST(Fairness, MirroredArmiesFightTheSameBattleWhicheverSideWasPlacedFirst) {
    Log::SetEcho(false);
    const std::string store = testing::TempDir() + "fairness-prefs-" + std::to_string(::getpid()) + ".json";
    std::set<std::pair<std::string, double>> outcomes;
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        nlohmann::json blueFirst = Fight(MirroredWolves(true, seed), store);
        nlohmann::json redFirst = Fight(MirroredWolves(false, seed), store);
        ASSERT_FALSE(blueFirst.is_null());
        ASSERT_FALSE(redFirst.is_null());
        ASSERT_FALSE(blueFirst["winner"].is_null()) << "the wolves fight it out within the minute";
        EXPECT_EQ(blueFirst["winner"], redFirst["winner"]);
        EXPECT_EQ(blueFirst["duration"], redFirst["duration"]);
        EXPECT_TRUE(Tally(blueFirst) == Tally(redFirst)) << "blue first: " << Text(Tally(blueFirst)) << "; red first: "
                                                         << Text(Tally(redFirst));
        outcomes.emplace(blueFirst["winner"].get<std::string>(), blueFirst["duration"].get<double>());
    }
    EXPECT_GT(outcomes.size(), 1u) << "the seed reaches the wolves: not every seed fights the same battle";
    PlayerPrefs::SetPath("");
    std::remove(store.c_str());
    Log::SetEcho(true);
}
