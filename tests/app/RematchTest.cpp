#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "game/battle/Rematch.h"
#include "game/sandbox/CustomUnits.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/QuietStore.h"

using namespace engine;

namespace {
// One battle of a run: the world hash after every frame from its start on.
struct Fought {
    std::vector<uint64_t> hashes;
};

// Plays a battle file, then presses Rematch a second after the end screen opens; every frame's
// world hash, split by battle.
std::vector<Fought> PlayWithRematch(const std::string& file, uint64_t seed, nlohmann::json& summary) {
    BattleRunner::Script script;
    EXPECT_EQ(BattleRunner::Parse(std::string(BATTLE_TEST_DATA "/battles/") + file, script), "");
    script.seed = seed;
    script.afterEnd = 30;
    HeadlessGame game;
    Random::InitState(script.seed);
    game.scenes->LoadScene(script.scene);
    BattleRunner runner(script);
    EXPECT_EQ(runner.PlaceAll(), "");
    std::vector<Fought> battles;
    Rematch* rematch = game.engine->FindObjectOfType<Rematch>();
    EXPECT_NE(rematch, nullptr);
    if (!rematch) return battles;
    rematch->OnBattleStarted.Subscribe([&](int, uint64_t, const std::vector<Rematch::Made>&) { battles.emplace_back(); });
    std::optional<int> pressIn;
    do {
        game.engine->Frame(HeadlessGame::kFrame);
        if (!battles.empty()) battles.back().hashes.push_back(WorldHash());
        if (battles.size() == 1 && runner.winner() && !pressIn) pressIn = 60;
        if (pressIn && --*pressIn == 0) rematch->RematchClicked();
    } while (runner.AfterFrame() && !(battles.size() == 2 && runner.winner()));
    summary = runner.Summary();
    return battles;
}
// Both battles of a run, split and compared: every second's world hash and every per-battle summary field.
void ExpectTheSameBattleTwice(const std::vector<Fought>& battles, const nlohmann::json& summary) {
    ASSERT_EQ(battles.size(), 2u) << summary.dump();
    ASSERT_EQ(summary["battles"].size(), 2u);
    nlohmann::json first = summary["battles"][0], second = summary["battles"][1];
    ASSERT_FALSE(first["duration"].is_null()) << "the first battle ended";
    const size_t seconds = static_cast<size_t>(first["duration"].get<double>());
    ASSERT_GE(seconds, 3u);
    ASSERT_GE(battles[1].hashes.size(), seconds * 60);
    for (size_t s = 1; s <= seconds; ++s)
        ASSERT_EQ(WorldHashText(battles[0].hashes[s * 60 - 1]), WorldHashText(battles[1].hashes[s * 60 - 1]))
            << "first difference at " << s << " s of the battle";
    EXPECT_NE(battles[0].hashes[60], battles[0].hashes[120]) << "the world moves, so the hash sees it";
    EXPECT_NE(first["started_at"], second["started_at"]);
    first.erase("started_at");
    second.erase("started_at");
    EXPECT_EQ(first, second);
    EXPECT_EQ(summary["winner"], summary["battles"][0]["winner"]) << "the summary's own fields show the first battle";
}

}  // namespace

// The battle after Rematch is the battle before it: the same world, bit for bit, at every second of it, and the
// same summary; the edits before Fight (undo, redo, a right-click removal) are part of what it replays.
TEST(Rematch, FightsTheSameBattleAgainBitForBit) {
    QuietStore store("rematch");
    nlohmann::json summary;
    std::vector<Fought> battles = PlayWithRematch("edit_rematch.json", 2, summary);
    ASSERT_NO_FATAL_FAILURE(ExpectTheSameBattleTwice(battles, summary));
    EXPECT_EQ(summary["battles"][0]["fighters"].size(), 5u) << "four placed by the file, one Bamboo left by the edits";
}

// Bombs dropped on the red side before Fight: the knight they killed stays dead, the brute fights on with the
// wounds and the leg they cost it, in both battles alike.
TEST(Rematch, WoundsFromBeforeTheFightAreFoughtAgainBitForBit) {
    QuietStore store("rematch");
    nlohmann::json summary;
    std::vector<Fought> battles = PlayWithRematch("bomb_before_fight.json", 5, summary);
    ASSERT_NO_FATAL_FAILURE(ExpectTheSameBattleTwice(battles, summary));
    for (const nlohmann::json& battle : summary["battles"]) {
        std::vector<std::string> red;
        for (const nlohmann::json& f : battle["fighters"])
            if (f["team"] == "RedTeam") {
                red.push_back(f["item"]);
                EXPECT_GE(f["damage_taken"].get<int>(), 1000) << "the bombs' wounds count";
                EXPECT_GE(f["parts_lost"].get<int>(), 1) << "the limb it lost";
            }
        EXPECT_EQ(red, std::vector<std::string>{"Brute"}) << "the knight the bombs killed stays dead";
    }
}

// A player's own unit comes back armed and on its horse: the rematch is the first battle again.
TEST(Rematch, CustomUnitsOnTheirRidesAreFoughtAgainBitForBit) {
    QuietStore store("rematch");
    CustomUnits::SetFolder(BATTLE_TEST_DATA "/units");
    nlohmann::json summary;
    std::vector<Fought> battles = PlayWithRematch("custom_units.json", 3, summary);
    CustomUnits::SetFolder("");
    ASSERT_NO_FATAL_FAILURE(ExpectTheSameBattleTwice(battles, summary));
    for (const nlohmann::json& f : summary["battles"][1]["fighters"]) {
        if (f["item"] == "custom:Paladin") EXPECT_TRUE(f["mounted"].get<bool>());
    }
}
