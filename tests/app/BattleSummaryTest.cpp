#include <gtest/gtest.h>

#include "app/BattleRunner.h"
#include "engine/data/Resources.h"
#include "game/actor/weapon/WeaponData.h"
#include "game/battle/BattleController.h"
#include "game/battle/SpawnItemController.h"
#include "tests/support/GameFixture.h"

using namespace engine;

// Placing and clearing the field for hours must not grow the run's own record: fighters a Reset removed
// before they fought are forgotten, and those on the field are still followed.
class BattleSummaryTest : public GameFixture {};

TEST_F(BattleSummaryTest, PlaceAndResetKeepsTheRecordBounded) {
    BattleRunner::Script script;
    script.seconds = 3600;
    scenes.LoadScene(1);
    BattleRunner runner(script);
    ASSERT_EQ(runner.PlaceAll(), "");
    BattleController* battle = BattleController::Instance();
    SpawnItemController* spawn = SpawnItemController::Instance();
    ASSERT_TRUE(battle && spawn);
    spawn->SetData(Resources::Load<WeaponData>("Ragdoll"));
    Frames(2);
    const size_t objectsBefore = engine().objectCount();
    for (int round = 0; round < 40; ++round) {
        spawn->SpawnClick({-3, 0});
        spawn->SpawnClick({3, 0});
        Frames(2);
        ASSERT_TRUE(runner.AfterFrame());
        ASSERT_EQ(runner.Summary()["fighters"].size(), 2u) << "round " << round << ": the two on the field";
        battle->ButtonReset();
        Frames(2);
        ASSERT_TRUE(runner.AfterFrame());
    }
    EXPECT_EQ(runner.Summary()["fighters"].size(), 0u) << "80 fighters placed and cleared leave nothing behind";
    Frames(300);  // the placing puffs fade out after 3.5 s
    runner.AfterFrame();
    EXPECT_EQ(engine().objectCount(), objectsBefore) << "nor does the game keep any of their objects";
    spawn->SpawnClick({-2, 0});
    Frames(2);
    runner.AfterFrame();
    EXPECT_EQ(runner.Summary()["fighters"].size(), 1u) << "one placed after the last Reset is followed";
}
