#include <gtest/gtest.h>

#include "app/BattleRunner.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleController.h"
#include "tests/support/GameFixture.h"

using namespace engine;

// The sandbox as a player meets it, driven only by taps: pick characters and a sword from the item bar, place
// two fighters a side, drop the sword beside a blue one, press Fight; then Reset.
class SandboxTapsTest : public GameFixture {
protected:
    // Hidden ones too: the Fight button is hidden during a fight.
    GameObject* UI(const std::string& name) {
        for (GameObject* root : engine().RootObjects(engine().activeScene()))
            for (auto* rt : root->GetComponentsInChildren<RectTransform>(true))
                if (rt->gameObject().name == name) return &rt->gameObject();
        return nullptr;
    }
    void TapOn(const std::string& name) {
        GameObject* go = UI(name);
        ASSERT_NE(go, nullptr) << name;
        UIRect r = go->GetComponent<RectTransform>()->rect();
        Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
        Input::InjectTouch(0, c, TouchPhase::Began);
        Frames(1);
        Input::InjectTouch(0, c, TouchPhase::Ended);
        Frames(2);
    }
};

TEST_F(SandboxTapsTest, TapsPlaceFightAndEndAndResetClearsTheField) {
    BattleRunner::Script script;
    ASSERT_EQ(BattleRunner::Parse(std::string(BATTLE_TEST_DATA) + "/battles/sandbox_taps.json", script), "");
    script.screenshots.clear();
    scenes.LoadScene(script.scene);
    BattleRunner runner(script);
    ASSERT_EQ(runner.PlaceAll(), "");
    BattleController* battle = BattleController::Instance();
    size_t mostBlue = 0, mostRed = 0;
    while (runner.AfterFrame()) {
        Frames(1);
        mostBlue = std::max(mostBlue, battle->Members(Team::BlueTeam).size());
        mostRed = std::max(mostRed, battle->Members(Team::RedTeam).size());
    }
    EXPECT_EQ(mostBlue, 2u);
    EXPECT_EQ(mostRed, 2u);
    nlohmann::json summary = runner.Summary();
    ASSERT_FALSE(summary["winner"].is_null()) << summary.dump();
    EXPECT_EQ(summary["end_screen"], summary["winner"]) << "the end screen names the winner";
    EXPECT_EQ(summary["fighters"].size(), 4u);

    GameObject* fight = UI("FightButton");
    ASSERT_NE(fight, nullptr);
    EXPECT_FALSE(fight->activeInHierarchy()) << "Fight is hidden during the fight";
    Camera::main()->transform().SetPosition({10, 2, -10});
    TapOn("ResetButton");
    EXPECT_TRUE(battle->Members(Team::BlueTeam).empty());
    EXPECT_TRUE(battle->Members(Team::RedTeam).empty());
    EXPECT_FALSE(battle->isBattle);
    EXPECT_TRUE(fight->activeInHierarchy()) << "the Fight button is back";
    EXPECT_EQ(Camera::main()->transform().position(), (Vec3{0.6f, 4.5f, -10}));
    EXPECT_EQ(runner.Summary()["end_screen"], nullptr) << "the end screen is closed";
}

// Fighters a tap places join the summary before their parts have health; nobody hits them, so none is hurt.
TEST_F(SandboxTapsTest, FightersPlacedByTapsStartUnhurt) {
    BattleRunner::Script script;
    ASSERT_EQ(BattleRunner::ParseText(R"({"seed": 5, "seconds": 4.5, "taps": [{"at": 2.5, "ui": "Category0"},
        {"at": 3.0, "x": 300, "y": 300}, {"at": 3.5, "x": 900, "y": 300}]})", "taps.json", script), "");
    scenes.LoadScene(script.scene);
    BattleRunner runner(script);
    ASSERT_EQ(runner.PlaceAll(), "");
    while (runner.AfterFrame()) Frames(1);
    nlohmann::json fighters = runner.Summary()["fighters"];
    ASSERT_EQ(fighters.size(), 2u);
    for (const auto& f : fighters) EXPECT_EQ(f["damage_taken"], 0) << f.dump();
}

// Fighters a tap placed are reported under their item's name, untouched until something hits them.
TEST_F(SandboxTapsTest, TapPlacedFightersAreListedByItemAndUnhurtBeforeTheFight) {
    BattleRunner::Script script;
    ASSERT_EQ(BattleRunner::Parse(std::string(BATTLE_TEST_DATA) + "/battles/sandbox_taps.json", script), "");
    script.screenshots.clear();
    script.seconds = 6.4f;  // all four placed, the sword not yet dropped
    script.afterEnd = 0;     // nor the Fight pressed while the run looks on after its end
    scenes.LoadScene(script.scene);
    BattleRunner runner(script);
    ASSERT_EQ(runner.PlaceAll(), "");
    while (runner.AfterFrame()) Frames(1);
    nlohmann::json fighters = runner.Summary()["fighters"];
    ASSERT_EQ(fighters.size(), 4u);
    for (auto& f : fighters) {
        EXPECT_EQ(f["item"], "Bamboo") << f.dump();
        EXPECT_EQ(f["damage_taken"], 0) << f.dump();
    }
}
