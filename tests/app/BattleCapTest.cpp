#include <gtest/gtest.h>

#include "app/BattleRunner.h"
#include "game/battle/BattleController.h"
#include "tests/support/GameFixture.h"

using namespace engine;

class BattleCapTest : public GameFixture {};

// However many placements a battle file holds, a side gets at most the team cap of fighters (and of
// pick-ups); the rest are refused in one line and counted in the summary.
TEST_F(BattleCapTest, PlacementsPastTheTeamCapAreRefusedInOneLine) {
    scenes.LoadScene(1);
    BattleController* battle = BattleController::Instance();
    ASSERT_NE(battle, nullptr);
    const int cap = battle->MaxCapacity;
    BattleRunner::Script script;
    script.seconds = 0.1f;
    for (int i = 0; i < cap + 7; ++i) {
        float x = 2.0f + static_cast<float>(i % 25);
        script.place.push_back({"Ragdoll", -x, 0});
        script.place.push_back({"Ragdoll", x, 0});
        if (i < cap + 2) script.place.push_back({"Sword", -x, 0});
    }
    BattleRunner runner(script);
    Log::Clear();
    ASSERT_EQ(runner.PlaceAll(), "");
    EXPECT_EQ(static_cast<int>(battle->TeamRoster(Team::BlueTeam).size()), cap);
    EXPECT_EQ(static_cast<int>(battle->TeamRoster(Team::RedTeam).size()), cap);
    EXPECT_EQ(runner.Summary()["refused_placements"], 7 + 7 + 2);
    EXPECT_EQ(Log::Count("over the team cap"), 1);
    EXPECT_EQ(Log::Count("BlueTeam 9, RedTeam 7"), 1) << "the line names the refusals per side";
}
