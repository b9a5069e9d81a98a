/*
 * Runs one scripted battle on the real battlefield and reads the movement figures from its
 * summary. The script places only the tank; the target is built by hand and joined to the battle
 * before the first frame. The loop then alternates AfterFrame with one engine frame until the
 * runner stops, and the tank's entry is picked out of the JSON by its item name.
 */
#include <gtest/gtest.h>

#include "app/BattleRunner.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/data/Template.h"
#include "game/actor/DummyActorController.h"
#include "game/battle/BattleController.h"
#include "tests/support/PhysicsFixture.h"

using namespace engine;

// A tank placed through the battle script closes in on a target that stands still, then holds its wheels
// while it fires: the summary tells the drive from the firing.
class MachineSummaryTest : public PhysicsFixture {
protected:
    AnimationSystem animation{engine()};
    void SetUp() override {
        Instantiate(Resources::Load<Template>("Battlefield"));
        Make("Battle")->AddComponent<BattleController>();
    }
};

TEST_F(MachineSummaryTest, SplitsTheWalkAtTheFirstShot) {
    BattleRunner::Script script;
    script.seconds = 11;
    script.fightAt = 0.5f;
    script.place = {{"Panzer", -9, 0}};
    BattleRunner runner(script);
    ASSERT_EQ(runner.PlaceAll(), "");
    GameObject* target = Make("target");
    target->transform().SetPosition({3, 1, 0});
    auto* dummy = target->AddComponent<DummyActorController>();
    dummy->SetTeam(Team::RedTeam);
    // PlaceAll handles only what the script lists, so this hand-made target has to be added as a
    // member itself.
    BattleController::Instance()->addMember(dummy);
    while (runner.AfterFrame()) Frames(1);
    nlohmann::json summary = runner.Summary();
    const nlohmann::json* tank = nullptr;
    for (const auto& f : summary["fighters"])
        if (f["item"] == "Panzer") tank = &f;
    ASSERT_TRUE(tank) << summary.dump();
    // A fighter that never fired has null in walked_while_firing, and reading null as a double
    // throws, so the shots are asserted before the walks are read.
    ASSERT_GE((*tank)["shots"].get<int>(), 2) << tank->dump();
    EXPECT_GT((*tank)["walked_before_first_shot"].get<double>(), 1.0) << "it drove into range first";
    EXPECT_LT((*tank)["walked_while_firing"].get<double>(), 0.2) << "held wheels keep it in place while it fires";
    for (const auto& f : summary["fighters"])
        if (f["item"] != "Panzer") EXPECT_TRUE(f["walked_while_firing"].is_null()) << "it never fired";
}
