#include <gtest/gtest.h>

#include "game/battle/BattleController.h"
#include "tests/support/GameFixture.h"

class TeamCapTest : public GameFixture {
protected:
    ~TeamCapTest() override { BattleController::capOverride.reset(); }
    int SandboxCap() {
        scenes.LoadScene(1);
        BattleController* battle = engine().FindObjectOfType<BattleController>();
        return battle ? battle->MaxCapacity : -1;
    }
};

// The sandbox keeps its own cap unless the command line raised it for a stress run.
TEST_F(TeamCapTest, TheCommandLineCapReplacesTheScenesOwn) {
    EXPECT_EQ(SandboxCap(), 20);
    BattleController::capOverride = 150;
    EXPECT_EQ(SandboxCap(), 150);
}
