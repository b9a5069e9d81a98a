#include <gtest/gtest.h>

#include "app/BattleRunner.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/actor/DummyActorController.h"
#include "game/body/BodyPath.h"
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

// The beam fighters' beams count in the summary like anyone's shots: the titan's and the monster's, each beam a
// shot, each that took health off an enemy part a hit.
TEST_F(MachineSummaryTest, BeamFightersReportTheirBeamsAsShotsAndHits) {
    for (const char* item : {"Titan", "ToiletMonster"}) {
        SCOPED_TRACE(item);
        BattleRunner::Script script;  // the clock runs on from the case before
        script.seconds = static_cast<float>(Time::time) + 8;
        script.fightAt = static_cast<float>(Time::time) + 0.5f;
        script.place = {{item, -3, 0}};
        BattleRunner runner(script);
        ASSERT_EQ(runner.PlaceAll(), "");
        GameObject* target = Make("target");
        target->transform().SetPosition({-0.5f, 2, 0});
        auto* body = target->AddComponent<BoxCollider2D>();
        body->size = {0.6f, 3};
        auto* part = target->AddComponent<BodyPath>();
        part->totalHealth = 100000;
        auto* dummy = target->AddComponent<DummyActorController>();
        dummy->SetTeam(Team::RedTeam);
        dummy->bodyTransform = &target->transform();
        BattleController::Instance()->addMember(dummy);
        while (runner.AfterFrame()) Frames(1);
        nlohmann::json summary = runner.Summary();
        const nlohmann::json* big = nullptr;
        for (const auto& f : summary["fighters"])
            if (f["item"] == item) big = &f;
        ASSERT_TRUE(big) << summary.dump();
        EXPECT_GE((*big)["shots"].get<int>(), 2) << big->dump();
        EXPECT_EQ((*big)["hits"], (*big)["shots"]) << big->dump();
        EXPECT_EQ((*big)["damage_dealt"].get<int>(), 100000 - part->currentHelth);
        for (auto* a : FindObjectsOfType<ActorController>()) engine().DestroyImmediate(&a->gameObject());  // the target too
        Frames(1);
    }
}
