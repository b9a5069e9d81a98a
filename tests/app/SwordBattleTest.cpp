/*
 * Plays one armed-against-unarmed battle to its end and watches it from outside. The runner places
 * both fighters and the sword and starts the fight; after each frame the test records how far each
 * fighter has advanced and whether blue holds the sword. Once AfterFrame returns false, those
 * records and the runner's summary are judged together.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/BattleRunner.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/data/Template.h"
#include "game/actor/HumanActorController.h"
#include "game/actor/weapon/StableWeapon.h"
#include "game/battle/BattleController.h"
#include "tests/support/PhysicsFixture.h"

using namespace engine;

// The real fighters on the real battlefield: a blue ragdoll with a sword dropped a stride in front of it, a red
// one 14 units away, Fight at 2 s.
class SwordBattleTest : public PhysicsFixture {
protected:
    AnimationSystem animation{engine()};
    void SetUp() override {
        Instantiate(Resources::Load<Template>("Battlefield"));
        Make("Battle")->AddComponent<BattleController>();
    }
};

TEST_F(SwordBattleTest, BlueTakesTheSwordBothCloseInAndOneWins) {
    BattleRunner::Script script;
    script.seconds = 60;
    script.fightAt = 2.0f;
    script.place = {{"Ragdoll", -7, 0}, {"Sword", -5.5f, 0}, {"Ragdoll", 7, 0}};
    BattleRunner runner(script);
    ASSERT_EQ(runner.PlaceAll(), "");
    auto fighters = FindObjectsOfType<HumanActorController>();
    ASSERT_EQ(fighters.size(), 2u);
    // Held as Ref and tested on each frame, because a fighter may be gone before the battle is
    // over, and the raw pointers in the list would then dangle.
    Ref<HumanActorController> blue(fighters[0]), red(fighters[1]);
    ASSERT_EQ(blue->currentTeam, Team::BlueTeam);
    float blueStart = blue->BodyPosition().x, redStart = red->BodyPosition().x;
    float blueBest = 0, redBest = 0;
    bool armedAtFight = false;
    while (true) {
        Frames(1);
        if (blue) blueBest = std::max(blueBest, blue->BodyPosition().x - blueStart);
        // Blue starts on the left and red on the right, so the subtraction is reversed here: for
        // both, a positive number means an advance towards the other.
        if (red) redBest = std::max(redBest, redStart - red->BodyPosition().x);
        bool fighting = BattleController::Instance()->isBattle;
        // Overwritten on each frame without a battle, so it keeps the latest such reading, not
        // whether the sword was ever held.
        if (!fighting && blue) armedAtFight = blue->weaponPicked && blue->HoldsExactly<StableWeapon>();
        if (!runner.AfterFrame()) break;
    }
    EXPECT_TRUE(armedAtFight) << "the sword is taken before the fight";
    EXPECT_GT(blueBest, 3);
    EXPECT_GT(redBest, 3);
    ASSERT_TRUE(runner.winner().has_value());
    nlohmann::json summary = runner.Summary();
    EXPECT_LT(summary["ended_at"].get<double>(), 60);
    int dealt = 0;
    for (auto& f : summary["fighters"]) dealt += f["damage_dealt"].get<int>();
    EXPECT_GT(dealt, 0) << "strikes are credited to the fighter who dealt them";
}
