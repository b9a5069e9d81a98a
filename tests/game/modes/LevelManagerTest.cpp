/*
 * Runs a LevelManager over three small level templates written to a temporary folder, and checks
 * which level it opens, what progress it stores in PlayerPrefs and what the battle and the purse
 * show afterwards. SetUp writes the templates and makes the battle, the spawner and the toast. A
 * test that needs stored progress writes it before the manager's object goes active, since the
 * first set-up reads it. Levels come up over time, so the tests step frames at 60 a second: 30 for
 * the half-second wait, then 12 for each member that joins.
 */
#include <gtest/gtest.h>

#include "engine/data/PlayerPrefs.h"
#include "engine/data/Template.h"
#include "game/PrefKeys.h"
#include "game/battle/AutoAttachEquipment.h"
#include "game/battle/BattleController.h"
#include "game/battle/SpawnItemController.h"
#include "game/modes/dungeon/DungeonLevel.h"
#include "game/modes/dungeon/LevelManager.h"
#include "game/modes/dungeon/ToastMessage.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempContent.h"

using namespace engine;

// A dungeon of three levels: level n has n + 1 red fighters and one ally, and starts with 100 (n + 1) coins.
class LevelManagerTest : public EngineFixture {
protected:
    TempContent content;
    BattleController* battle = nullptr;
    SpawnItemController* spawn = nullptr;
    LevelManager* levels = nullptr;
    Text* toast = nullptr;

    void SetUp() override {
        PlayerPrefs::SetPath(content.Path("prefs.json"));
        for (int n = 0; n < 3; ++n) {
            // For n = 1 the level names the actors "R0","R1", has children R0, R1 and Crate, and
            // carries 200 coins. Each entry in kids ends in a comma because Crate always follows
            // it, while actors puts commas only between names. A slip in either makes the template
            // invalid JSON.
            std::string kids, actors;
            for (int k = 0; k <= n; ++k) {
                kids += R"({"name": "R)" + std::to_string(k) + R"(", "components": [{"type": "ActorController"}]},)";
                actors += std::string(k ? "," : "") + "\"R" + std::to_string(k) + "\"";
            }
            content.Write("templates/L" + std::to_string(n) + ".json",
                          R"({"name": "L)" + std::to_string(n) + R"(", "active": false, "components": [{"type": "DungeonLevel",
                  "actors": [)" + actors + R"(], "allys": ["Crate"], "levelCoin": )" + std::to_string(100 * (n + 1)) +
                              R"(, "map": "bridge", "unlockCategories": ["character"]}], "children": [)" + kids +
                              R"({"name": "Crate"}]})");
        }
        battle = Make("Battle")->AddComponent<BattleController>();
        battle->dungeonMode = true;
        spawn = Make("Spawn")->AddComponent<SpawnItemController>();
        auto* t = Make("Toast")->AddComponent<ToastMessage>();
        toast = t->gameObject().AddComponent<Text>();
        t->txt.Reset(toast);
    }
    void TearDown() override { PlayerPrefs::SetPath(""); }
    // The manager starts its first set-up before its first frame.
    void MakeManager(int count = 3) {
        GameObject* go = Make("Levels");
        // The object stays inactive until the list is filled, so the first set-up finds the levels
        // instead of an empty list.
        go->SetActive(false);
        levels = go->AddComponent<LevelManager>();
        for (int n = 0; n < count; ++n) levels->levels.emplace_back("L" + std::to_string(n));
        go->SetActive(true);
    }
    static int Stored(const char* key) { return PlayerPrefs::GetInt(key); }
    size_t Red() const { return battle->Members(Team::RedTeam).size(); }
    // Counts only the allies that still exist. RedTeamAly.size() also counts entries whose object
    // is gone, so tests that look for a second listing of the allies use the size instead.
    size_t Allies() const { return std::count_if(battle->RedTeamAly.begin(), battle->RedTeamAly.end(), [](auto& a) { return bool(a); }); }
    size_t LevelCopies() const { return engine_->FindObjectsOfType<DungeonLevel>().size(); }
};

TEST_F(LevelManagerTest, FirstStartBuildsLevelZeroAndItsRedTeamJoinsOneMemberEveryFifthOfASecond) {
    MakeManager();
    Frames(1);
    EXPECT_EQ(spawn->currentCoin(), 100);
    EXPECT_EQ(Stored(LevelManager::UNLOCKEDLEVEL), 0);
    EXPECT_EQ(Red(), 0u) << "the level copy waits half a second";
    // 30 frames for the wait and 12 for the first fifth of a second, with one to spare. Level 0
    // has a single fighter, so the next 13 frames bring the ally.
    Frames(30 + 13);
    EXPECT_EQ(Red(), 1u);
    Frames(13);
    EXPECT_EQ(battle->RedTeamAly.size(), 1u) << "allies come after the fighters";
    EXPECT_EQ(Red(), 1u);
}

TEST_F(LevelManagerTest, ReplayRebuildsTheSameLevelAndResetsTheCoins) {
    MakeManager();
    Frames(90);
    // Moves the purse off its starting 100; without this the check below would pass even if Replay
    // left the coins alone.
    spawn->UpdateCoin(70);
    levels->Replay();
    levels->Replay();  // two quick presses build one level, not two
    Frames(120);
    EXPECT_EQ(spawn->currentCoin(), 100);
    EXPECT_EQ(LevelCopies(), 1u);
    EXPECT_EQ(Red(), 1u);
    EXPECT_EQ(Allies(), 1u);
}

TEST_F(LevelManagerTest, NextLevelLaysOutTheNewLevelOnceAndRaisesTheHighestLevel) {
    MakeManager();
    Frames(90);
    levels->NextLevel();
    Frames(120);
    EXPECT_EQ(Stored(PrefKeys::level), 1);
    EXPECT_EQ(Stored(LevelManager::UNLOCKEDLEVEL), 1);
    EXPECT_EQ(spawn->currentCoin(), 200);
    EXPECT_EQ(LevelCopies(), 1u);
    EXPECT_EQ(Red(), 2u);
    // Checks the size of the list, not Allies(), so that an entry added twice would show.
    EXPECT_EQ(battle->RedTeamAly.size(), 1u) << "the stale set-up of the reset does not list the allies again";
}

// A won level opens the next one on the menu even when the player leaves without pressing Next.
TEST_F(LevelManagerTest, AWinRaisesTheHighestLevelWithoutNext) {
    // The highest level becomes the larger of its old value and the won level plus one: winning 0
    // with 0 stored gives 1, winning 2 gives 3, which equals the number of levels, and winning 0
    // again with 2 stored keeps 2.
    struct Case {
        int level, largest, want;
    };
    for (Case c : {Case{0, 0, 1}, Case{2, 2, 3}, Case{0, 2, 2}}) {
        PlayerPrefs::SetInt(PrefKeys::level, c.level);
        PlayerPrefs::SetInt(LevelManager::UNLOCKEDLEVEL, c.largest);
        MakeManager();
        Frames(90);
        battle->OnDungeOnWin.Invoke();
        EXPECT_EQ(Stored(LevelManager::UNLOCKEDLEVEL), c.want) << "won level " << c.level;
        EXPECT_EQ(Stored(PrefKeys::level), c.level) << "the level played stays until Next";
        // The next round makes its own manager for the same battle, so this one has to go at once,
        // not at the end of a frame.
        engine_->DestroyImmediate(&levels->gameObject());
    }
}

TEST_F(LevelManagerTest, WinningTheLastLevelWrapsToTheFirstWithAToast) {
    // Level 2 is the last of the three, so the next would be 3: that is stored as the highest
    // level, while the level played goes back to 0 and its 100 coins.
    PlayerPrefs::SetInt(PrefKeys::level, 2);
    MakeManager();
    Frames(90);
    levels->NextLevel();
    Frames(90);
    EXPECT_EQ(Stored(LevelManager::UNLOCKEDLEVEL), 3) << "the highest level may equal the number of levels";
    EXPECT_EQ(Stored(PrefKeys::level), 0);
    EXPECT_EQ(toast->text, LevelManager::kWrapToast);
    EXPECT_EQ(spawn->currentCoin(), 100);
}

TEST_F(LevelManagerTest, DamagedStoredLevelsOpenAValidLevel) {
    struct Case { int level, largest, wantLevel, wantLargest; };
    // A level outside the list opens level 0. The highest level is raised to at least the stored
    // level (3 over 1, 1 over -7) and capped at the number of levels, so 50 becomes 3.
    for (Case c : {Case{-4, 0, 0, 0}, Case{999999, 0, 0, 0}, Case{3, 1, 0, 3}, Case{1, -7, 1, 1}, Case{0, 50, 0, 3}}) {
        PlayerPrefs::SetInt(PrefKeys::level, c.level);
        PlayerPrefs::SetInt(LevelManager::UNLOCKEDLEVEL, c.largest);
        // Keeps a message logged for an earlier case from satisfying this one.
        Log::Clear();
        MakeManager();
        Frames(2);
        std::string what = "level " + std::to_string(c.level) + " largest " + std::to_string(c.largest);
        EXPECT_EQ(Stored(PrefKeys::level), c.wantLevel) << what;
        EXPECT_EQ(levels->maxLevel(), c.wantLargest) << what;
        EXPECT_EQ(spawn->currentCoin(), 100 * (c.wantLevel + 1)) << what;
        // A stored 3 equals the number of levels, so it falls back to level 0 without a report
        // being required here.
        if (c.level < 0 || c.level > 3) {
            EXPECT_TRUE(Log::Contains("is not a level")) << what;
        }
        Destroy(&levels->gameObject());
        // Level copies are objects of their own, so they are cleared along with the manager before
        // the next case; the frame that follows lets the removals happen.
        for (auto* l : engine_->FindObjectsOfType<DungeonLevel>()) Destroy(&l->gameObject());
        Frames(1);
    }
}

TEST_F(LevelManagerTest, DebugForcesItsLevelOnEverySetUp) {
    // Built by hand instead of with MakeManager because the debug fields must be set before the
    // object goes active. Nothing is stored, so without debug the first set-up would give level 0
    // and 100 coins.
    GameObject* go = Make("Levels");
    go->SetActive(false);
    levels = go->AddComponent<LevelManager>();
    for (int n = 0; n < 3; ++n) levels->levels.emplace_back("L" + std::to_string(n));
    levels->debug = true;
    levels->debugIndex = 2;
    go->SetActive(true);
    Frames(1);
    EXPECT_EQ(spawn->currentCoin(), 300);
    levels->NextLevel();
    Frames(1);
    EXPECT_EQ(Stored(PrefKeys::level), 2);
    EXPECT_EQ(spawn->currentCoin(), 300);
}

TEST_F(LevelManagerTest, NoLevelsIsReportedOnceAndBuildsNothing) {
    MakeManager(0);
    Frames(1);
    // Asks for a second set-up; the count of one below shows that the report is not repeated.
    levels->Replay();
    Frames(60);
    EXPECT_EQ(LevelCopies(), 0u);
    EXPECT_EQ(Log::Count("no dungeon levels"), 1);
}

TEST_F(LevelManagerTest, ALevelNamingAMissingItemIsReportedWithTheLevelAndTheItemAndTheGameGoesOn) {
    // Overwrites the good L1 from SetUp, and must do so before the manager loads it. Only the
    // equipment name is wrong.
    content.Write("templates/L1.json", R"({"name": "L1", "active": false, "components": [{"type": "DungeonLevel"}],
        "children": [{"name": "R0", "components": [{"type": "ActorController"},
                                                   {"type": "AutoAttachEquipment", "equipItems": ["Nunchaku"]}]}]})");
    PlayerPrefs::SetInt(PrefKeys::level, 1);
    MakeManager();
    Frames(60);
    EXPECT_TRUE(Log::Contains("dungeon level 1 (L1)"));
    EXPECT_TRUE(Log::Contains("Nunchaku"));
    EXPECT_EQ(LevelCopies(), 0u);
    levels->NextLevel();
    Frames(60);
    EXPECT_EQ(LevelCopies(), 1u) << "the next level plays";
    EXPECT_EQ(spawn->currentCoin(), 300);
}
