#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/actor/HumanActorAttack.h"
#include "game/actor/HumanActorLocomotion.h"
#include "game/actor/weapon/FreeHand.h"
#include "game/actor/weapon/RangedWeapon.h"
#include "game/actor/weapon/StableWeapon.h"
#include "game/weapon/WeaponController.h"
#include "tests/game/actor/HumanFixture.h"

using namespace engine;

// A fighter in its attack state all along (autoAttack), with a stand-in weapon object so it keeps its
// behaviour. Each frame records when the attack trigger was set and when a jump was tried.
class WeaponBehaviourTest : public HumanFixture {
protected:
    HumanActorController* h = nullptr;
    std::vector<float> attacks, jumps;
    // A member and not a local of Arm, because the bare-hands test leaves its address in the
    // weapon controller while the fight runs.
    WeaponData data;

    void Arm(float delay, const char* clip) {
        data.delay = delay;
        // A null clip becomes an empty name, so AssetRef is given a real string.
        data.attackClip = AssetRef<AnimationClip>(clip ? clip : "");
        data.weapondID = 2;
        h = MakeHuman(Team::BlueTeam, 0);
        h->autoAttack = true;
        Child("stand-in", &h->gameObject())->AddComponent<WeaponController>();
    }
    void Run(float seconds) {
        int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) {
            // A jump shows only as a kNoLegs line in the log, so the count before and after a
            // frame tells whether one was tried. Several lines in one frame count as one jump.
            int before = Log::Count(kNoLegs);
            Frames(1);
            if (h->anim->GetBool("attack")) {
                attacks.push_back(Time::time);
                // Cleared by hand, or the same attack would be noted again in the next frame.
                h->anim->ResetTrigger("attack");
            }
            if (Log::Count(kNoLegs) > before) jumps.push_back(Time::time);
        }
    }
    // The first attack at `first`, then one each time the count passes `period` (within the frame that does).
    static void ExpectEvery(const std::vector<float>& times, float first, float period) {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_FALSE(times.empty());
        EXPECT_NEAR(times[0], first, 0.5f / 60);
        for (size_t i = 1; i < times.size(); ++i) {
            // Gaps are compared, not absolute times, because each may overrun by part of a frame
            // and the overruns add up. For a period of 0.5 s a gap has to lie between 0.499 and
            // about 0.518 s.
            EXPECT_GE(times[i] - times[i - 1], period - 0.001f) << "attack " << i;
            EXPECT_LE(times[i] - times[i - 1], period + 1.0f / 60 + 0.001f) << "attack " << i;
        }
    }
};

TEST_F(WeaponBehaviourTest, BareHandsPunchEveryDelayFromTheFirstFrame) {
    Arm(0.5f, nullptr);
    Frames(1);
    h->ApplyFreeHand();
    // ApplyFreeHand takes no data, so the 0.5 s delay is handed over here, before the fight
    // starts.
    h->currentWeaponController->Data = &data;
    battle->StartFight();  // the attack state begins at once
    float start = Time::time;
    Run(10);
    // Ten seconds with gaps of at most 0.518 s hold at least 19 attacks, so 18 leaves a margin.
    ASSERT_GE(attacks.size(), 18u);
    ExpectEvery(attacks, start + 1.0f / 60, 0.5f);
    // Roughly half the punches jump in, each a quarter of a second after its punch.
    EXPECT_GT(jumps.size(), attacks.size() / 5);
    EXPECT_LT(jumps.size(), attacks.size() * 4 / 5);
    for (float j : jumps) {
        bool follows = false;
        for (float a : attacks) follows = follows || std::fabs(j - a - 0.25f) < 1.5f / 60;
        EXPECT_TRUE(follows) << "jump at " << j;
    }
}

TEST_F(WeaponBehaviourTest, MeleeSwingsEveryDelayPlusClipAndJumpsHalfAClipLater) {
    Arm(0.5f, "human_smash_right");  // a 0.8 s clip: one swing per 1.3 s
    Frames(1);
    h->ApplyStableWeapon(&data);
    // The animator is given the weapondID that Arm set.
    EXPECT_EQ(h->anim->GetInteger("weaponIndex"), 2);
    battle->StartFight();
    float start = Time::time;
    Run(14);
    ASSERT_GE(attacks.size(), 10u);
    ExpectEvery(attacks, start + 1.0f / 60, 1.3f);
    EXPECT_GT(jumps.size(), attacks.size() / 5);
    EXPECT_LT(jumps.size(), attacks.size() * 4 / 5);
    for (float j : jumps) {
        bool follows = false;
        // Half of the 0.8 s clip is 0.4 s, with one and a half frames of tolerance either way.
        for (float a : attacks) follows = follows || std::fabs(j - a - 0.4f) < 1.5f / 60;
        EXPECT_TRUE(follows) << "jump at " << j;
    }
}

TEST_F(WeaponBehaviourTest, RangedWaitsOnePeriodAndShootsOneSecondAfterEachTrigger) {
    Arm(0.5f, nullptr);
    Frames(1);
    h->ApplyRangedWeapon(&data);
    auto* ranged = h->GetComponent<RangedWeapon>();
    ASSERT_NE(ranged, nullptr);
    std::vector<float> shots;
    ranged->OnAttack.Subscribe([&] { shots.push_back(Time::time); });
    int released = 0;
    ranged->OnAttackFromAnim.Subscribe([&] { ++released; });
    battle->StartFight();
    float start = Time::time;
    Run(3);
    ASSERT_GE(attacks.size(), 4u);
    EXPECT_NEAR(attacks.front() - start, 0.5f, 0.5f * ActorController::kRhythmSpread + 2.0f / 60)
        << "no attack before one period";
    ASSERT_GE(shots.size(), 2u);
    for (size_t i = 0; i < shots.size(); ++i) EXPECT_NEAR(shots[i] - attacks[i], 1.0f, 1.5f / 60);
    EXPECT_TRUE(jumps.empty()) << "ranged weapons do not jump";
    Engine::CallMethod(*ranged, "AttackFromAnim");
    EXPECT_EQ(released, 1) << "the animation's release frame reaches the throw listeners";
}

TEST_F(WeaponBehaviourTest, RangedCountsOnlyInTheAttackStateAndResumes) {
    Arm(0.5f, nullptr);
    Frames(1);
    h->ApplyRangedWeapon(&data);
    battle->StartFight();
    Run(0.3f);
    h->ChangeState(std::make_unique<HumanActorLocomotion>());
    h->currentWeaponController->OnUpdate(h);  // outside the attack state a call changes nothing
    Run(1);
    EXPECT_TRUE(attacks.empty()) << "time outside the attack state does not count";
    h->ChangeState(std::make_unique<HumanActorAttack>());
    float back = Time::time;
    Run(0.5f);
    ASSERT_FALSE(attacks.empty());
    EXPECT_NEAR(attacks.front() - back, 0.2f, 0.5f * ActorController::kRhythmSpread + 1.5f / 60)
        << "the count resumes where it stopped";
}

// Two mirrored fighters with the same weapon must not fire at the same instants in every seed: each interval is
// drawn anew within the rhythm spread of the delay.
TEST_F(WeaponBehaviourTest, RangedIntervalsStrayWithinTheSpread) {
    Random::InitState(7);
    Arm(0.5f, nullptr);
    Frames(1);
    h->ApplyRangedWeapon(&data);
    battle->StartFight();
    Run(6);
    ASSERT_GE(attacks.size(), 9u);
    float low = 10, high = 0;
    for (size_t i = 1; i < attacks.size(); ++i) {
        float d = attacks[i] - attacks[i - 1];
        EXPECT_GE(d, 0.5f * (1 - ActorController::kRhythmSpread) - 0.001f) << "attack " << i;
        EXPECT_LE(d, 0.5f * (1 + ActorController::kRhythmSpread) + 1.0f / 60 + 0.001f) << "attack " << i;
        low = std::min(low, d);
        high = std::max(high, d);
    }
    EXPECT_GT(high - low, 1.5f / 60) << "every interval the same length: the seed never reaches the rhythm";
}

TEST_F(WeaponBehaviourTest, ZeroDelayAttacksEveryUpdateWithOverlappingRoutines) {
    Arm(0, "human_smash_right");
    data.delay = 0;
    Frames(1);
    // A melee period is the delay plus the clip length, so the 0.8 s clip has to go as well before
    // the period is zero.
    data.attackClip = AssetRef<AnimationClip>("");
    h->ApplyStableWeapon(&data);
    battle->StartFight();
    Run(0.5f);
    // Half a second is 30 frames, and one attack in each gives 30; one may be missing.
    EXPECT_GE(attacks.size(), 29u);
}
