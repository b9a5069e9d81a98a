/*
 * Plays battle scripts that name custom units through a headless game and checks either the
 * summary or the placement error. Each script is parsed from inline JSON, then seeded, loaded,
 * placed and run frame by frame in a new game. The units folder is static state shared by the
 * tests, so it is set before each one and cleared after it.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/data/JsonFile.h"
#include "game/sandbox/CustomUnits.h"
#include "tests/support/HeadlessGame.h"

namespace fs = std::filesystem;

// Battle files naming the player's own units, "custom:NAME", read from the test data's units folder.
class CustomUnitBattleTest : public ::testing::Test {
protected:
    void SetUp() override { CustomUnits::SetFolder(BATTLE_TEST_DATA "/units"); }
    void TearDown() override { CustomUnits::SetFolder(""); }
    static BattleRunner::Script Script(const std::string& text) {
        BattleRunner::Script script;
        // EXPECT, since a fatal assertion cannot return from a function with a result; after a
        // parse error the script is still handed back.
        EXPECT_EQ(BattleRunner::ParseText(text, "test.json", script), "");
        return script;
    }
    // Places the script and plays it to its end; the placement error, or empty.
    static std::string Play(const BattleRunner::Script& script, nlohmann::json& summary) {
        HeadlessGame game;
        // Seeded before loading and placing, so their random draws also follow the script's seed.
        engine::Random::InitState(script.seed);
        game.scenes->LoadScene(script.scene);
        BattleRunner runner(script);
        // A placement error returns before any frame runs and leaves the summary untouched.
        if (std::string err = runner.PlaceAll(); !err.empty()) return err;
        do game.engine->Frame(HeadlessGame::kFrame);
        while (runner.AfterFrame());
        summary = runner.Summary();
        return "";
    }
};

TEST_F(CustomUnitBattleTest, ABattleFilePlaysACustomUnitMountedToTheEnd) {
    nlohmann::json summary;
    ASSERT_EQ(Play(Script(R"({"seed": 2, "seconds": 90, "fight_at": 3,
        "place": [{"item": "custom:Paladin", "x": -6, "y": 0}, {"item": "Ragdoll", "x": 6, "y": 0}]})"), summary), "");
    ASSERT_FALSE(summary["winner"].is_null()) << summary.dump();
    bool seen = false;
    for (const auto& f : summary["fighters"])
        if (f["item"] == "custom:Paladin") {
            seen = true;
            // The script names no team: x = -6 puts the unit on the blue side.
            EXPECT_EQ(f["team"], "BlueTeam");
            EXPECT_TRUE(f["mounted"].get<bool>());
            EXPECT_GT(f["damage_dealt"].get<int>(), 0);
        }
    // Without this, a summary lacking the unit would skip every check in the loop.
    EXPECT_TRUE(seen) << summary.dump();
}

TEST_F(CustomUnitBattleTest, AnUnknownUnitOrOneNamingAGoneItemIsOneClearError) {
    nlohmann::json summary;
    std::string err = Play(Script(R"({"place": [{"item": "custom:Nobody", "x": -6}, {"item": "Ragdoll", "x": 6}]})"), summary);
    EXPECT_NE(err.find("place[0]"), std::string::npos) << err;
    EXPECT_NE(err.find("no unit \"Nobody\""), std::string::npos) << err;

    const fs::path dir = fs::temp_directory_path() / ("units-gone-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    nlohmann::json unit = {{"character", "Knight"}, {"weapon", "Excalibur"}, {"shield", ""}, {"mount", ""}, {"tint", "#ffffff"}};
    // The right side is evaluated first, so the checksum covers the five fields without its own
    // key.
    unit[engine::JsonFile::kCheckKey] = engine::JsonFile::Checksum(unit);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // battle reads it.
    std::ofstream(dir / "Lost.json") << unit.dump();
    CustomUnits::SetFolder(dir.string());
    err = Play(Script(R"({"place": [{"item": "Ragdoll", "x": 6}, {"item": "custom:Lost", "x": -6}]})"), summary);
    // Indexes count from zero: the valid Ragdoll is place[0], the failing unit place[1].
    EXPECT_NE(err.find("place[1]"), std::string::npos) << err;
    EXPECT_NE(err.find("weapon \"Excalibur\""), std::string::npos) << err;
    fs::remove_all(dir);
}
