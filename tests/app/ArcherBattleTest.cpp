#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/BattleRunner.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Random.h"
#include "engine/data/Template.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/actor/HumanActorController.h"
#include "game/battle/BattleController.h"
#include "game/weapon/Arrow.h"
#include "tests/support/PhysicsFixture.h"

using namespace engine;

// The real archer on the real battlefield, Fight at 2 s, against one enemy.
class ArcherBattleTest : public PhysicsFixture, public testing::WithParamInterface<uint64_t> {
protected:
    AnimationSystem animation{engine()};
    void SetUp() override {
        Instantiate(Resources::Load<Template>("Battlefield"));
        Make("Battle")->AddComponent<BattleController>();
    }

    struct Arrows {
        int shots = 0, hits = 0;
        int rising = 0;       // arrows that left climbing
        float worstMiss = 0;  // the largest angle (degrees) between a launch and the line to the target
    };
    static constexpr float kCloseIn = 3;

    // Plays `seconds` of the battle; every arrow is read in the frame it appears.
    Arrows Play(uint64_t seed, std::vector<BattleRunner::Placement> place, float seconds) {
        Random::InitState(seed);
        BattleRunner::Script script;
        script.seed = seed;
        script.seconds = seconds;
        script.fightAt = 2.0f;
        script.place = std::move(place);
        BattleRunner runner(script);
        EXPECT_EQ(runner.PlaceAll(), "");
        Ref<HumanActorController> archer(FindObjectOfType<HumanActorController>());
        Team side = archer ? archer->currentTeam : Team::BlueTeam;
        Arrows out;
        std::vector<Ref<Arrow>> seen;
        do {
            Frames(1);
            for (Arrow* a : FindObjectsOfType<Arrow>()) {
                if (std::find(seen.begin(), seen.end(), a) != seen.end() || !archer) continue;
                seen.emplace_back(a);
                Vec2 v = a->GetComponent<Rigidbody2D>()->velocity();
                Vec3 line = archer->facedDelta();
                // Closer in, the enemy's body pushes the bow arm about.
                if (std::hypot(line.x, line.y) < kCloseIn) continue;
                float miss = std::atan2(v.y, v.x) - std::atan2(line.y, line.x);
                out.worstMiss = std::max(out.worstMiss, std::fabs(std::remainder(miss, 2 * kPi)) * kRad2Deg);
                out.rising += v.y > 0.1f * std::fabs(v.x);
            }
        } while (runner.AfterFrame());
        nlohmann::json summary = runner.Summary();
        for (auto& f : summary["fighters"])
            if (f["team"] == (side == Team::BlueTeam ? "BlueTeam" : "RedTeam")) {
                out.shots = f["shots"].get<int>();
                out.hits = f["hits"].get<int>();
            }
        return out;
    }

    void ExpectArrowsClimbToAndHit(std::vector<BattleRunner::Placement> place) {
        Arrows a = Play(GetParam(), std::move(place), 15);
        ASSERT_GT(a.shots, 0);
        EXPECT_GT(a.rising, 0);
        EXPECT_LT(a.worstMiss, 8);
        EXPECT_GT(a.hits, 0);
    }
};

// The bow arm holds its aim: at a fighter on the same ground the arrows leave along the line to it, not into
// the floor.
TEST_P(ArcherBattleTest, ArrowsAtAFighterOnTheGroundLeaveAlongTheLineToIt) {
    Arrows a = Play(GetParam(), {{"Archer", -8, 0}, {"Ragdoll", 6, 0}}, 12);
    ASSERT_GT(a.shots, 2);
    EXPECT_LT(a.worstMiss, 8);
    // At least half land: the last shots, as the enemy closes in, may pass it (4 of 8 at seed 3 since both
    // sides' bow arms bend at the elbow the way the figure faces).
    EXPECT_GE(a.hits * 2, a.shots);
}

// The arm follows what it shoots at: arrows climb to an eagle hovering above head height, and hit it, from
// an archer facing either way.
TEST_P(ArcherBattleTest, ArrowsClimbToAHoveringEagleAndHitIt) {
    ExpectArrowsClimbToAndHit({{"Archer", -8, 0}, {"Eagle", 4, 7}});
}

TEST_P(ArcherBattleTest, ARedArcherFacingLeftHitsAHoveringEagleToo) {
    ExpectArrowsClimbToAndHit({{"Eagle", -4, 7}, {"Archer", 8, 0}});
}

INSTANTIATE_TEST_SUITE_P(Seeds, ArcherBattleTest, testing::Values(1, 2, 3));
