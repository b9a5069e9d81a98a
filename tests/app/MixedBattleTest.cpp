#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/BattleRunner.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/data/Template.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/actor/HumanActorAttack.h"
#include "game/actor/HumanActorController.h"
#include "game/battle/BattleController.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {
constexpr float kFightAt = 2.0f;        // the file's Fight press
constexpr float kGetGoingWithin = 10;   // seconds after it by which every fighter has walked or attacked
constexpr float kMovedEnough = 0.5f;    // torso travel that counts as walking

// What one fighter was seen doing after the fight started.
struct Watch {
    Ref<HumanActorController> fighter;
    std::string name;
    Vec3 atFight{};
    bool fightSeen = false;
    bool acted = false;  // walked or entered its attack state in time
};

struct Outcome {
    bool won = false;
    float endedAt = 0;
    std::vector<std::string> stuck;
};
}  // namespace

// Five of each side, of every character, each with a pick-up a step in front of it (the file
// tests/data/battles/mixed_5v5.json), played to the end on the real battlefield for many seeds.
class MixedBattleTest : public EngineFixture {
protected:
    BattleRunner::Script script;
    void SetUp() override {
        ASSERT_EQ(BattleRunner::Parse(BATTLE_TEST_DATA "/battles/mixed_5v5.json", script), "");
        ASSERT_EQ(script.fightAt.value_or(-1), kFightAt);
    }

    static void Observe(Watch& w) {
        if (!w.fighter || w.acted) return;
        bool fighting = BattleController::Instance()->isBattle;
        if (!fighting) return;
        Vec3 at = w.fighter->BodyPosition();
        if (!w.fightSeen) {
            w.fightSeen = true;
            w.atFight = at;
        }
        float moved = (Vec2{at.x, at.y} - Vec2{w.atFight.x, w.atFight.y}).Length();
        if (moved > kMovedEnough || HumanActorAttack::Is(w.fighter->currentState.get())) w.acted = true;
    }

    // One battle on a fresh engine: the winner in time, and the fighters that stood idle.
    Outcome Play(uint64_t seed) {
        engine_.reset();  // one engine at a time
        engine_ = std::make_unique<Engine>();
        auto physics = std::make_unique<PhysicsWorld>(engine());
        auto animation = std::make_unique<AnimationSystem>(engine());
        Random::InitState(seed);
        Instantiate(Resources::Load<Template>("Battlefield"));
        Make("Battle")->AddComponent<BattleController>();
        Outcome out;
        {
            BattleRunner::Script s = script;
            s.seed = seed;
            BattleRunner runner(s);
            EXPECT_EQ(runner.PlaceAll(), "");
            std::vector<Watch> watches;
            for (auto* f : FindObjectsOfType<HumanActorController>()) {
                std::string side = f->currentTeam == Team::BlueTeam ? "blue " : "red ";
                watches.push_back({Ref<HumanActorController>(f), side + f->gameObject().name});
            }
            do {
                Frames(1);
                if (Time::time <= kFightAt + kGetGoingWithin)
                    for (Watch& w : watches) Observe(w);
            } while (runner.AfterFrame());
            out.won = runner.winner().has_value();
            out.endedAt = Time::time;
            for (const Watch& w : watches)
                if (!w.acted) out.stuck.push_back(w.name);
        }
        // Bodies go with the objects while the world still exists.
        engine_.reset();
        animation.reset();
        physics.reset();
        return out;
    }
};

TEST_F(MixedBattleTest, FiveAgainstFiveEndsWithAWinnerAndNobodyStandsIdle) {
    constexpr int kSeeds = 20;
    int won = 0;
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Outcome o = Play(seed);
        if (o.won) ++won;
        std::string stuck;
        for (auto& name : o.stuck) stuck += name + " ";
        EXPECT_TRUE(o.stuck.empty()) << "neither walked nor attacked within " << kGetGoingWithin << " s: " << stuck;
        std::printf("seed %d: %s at %.1f s\n", static_cast<int>(seed), o.won ? "won" : "no winner", o.endedAt);
    }
    EXPECT_GE(won, kSeeds - 1) << "battles that ended with a winner within " << script.seconds << " s";
}
