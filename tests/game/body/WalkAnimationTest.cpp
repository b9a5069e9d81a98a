#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/actor/ActorController.h"
#include "tests/support/PhysicsFixture.h"

using namespace engine;

namespace {
// Stands in for the fighter's controller and sound: counts the animation events the clips raise.
class AnimEventCounter : public Component {
    REFLECT_TYPE(AnimEventCounter)
    int walks = 0, attacks = 0, attackSounds = 0;
    Rigidbody2D* watchedArm = nullptr;
    std::vector<float> armAtAttack;  // the watched arm's world angle at each attack event
    void PlayWalk() { ++walks; }
    void AttackFromAnim() {
        ++attacks;
        if (watchedArm) armAtAttack.push_back(WrapAngle(watchedArm->rotation()));
    }
    void PlayAttackSound() { ++attackSounds; }
};
}  // namespace

REFLECT(AnimEventCounter, Component) {
    t.Method("PlayWalk", &AnimEventCounter::PlayWalk)
        .Method("AttackFromAnim", &AnimEventCounter::AttackFromAnim)
        .Method("PlayAttackSound", &AnimEventCounter::PlayAttackSound);
}

// The real ragdoll template on a long floor, played by the "Human" animator with its parameters set by hand.
class WalkAnimationTest : public PhysicsFixture {
protected:
    AnimationSystem animation{engine()};
    GameObject* figure = nullptr;
    Animator* animator = nullptr;
    AnimEventCounter* events = nullptr;

    void SetUp() override {
        GameObject* floor = Make("floor");
        floor->transform().SetPosition({0, -0.5f, 0});
        auto* box = floor->AddComponent<BoxCollider2D>();
        box->size = {400, 1};
        box->friction = 0.6f;
    }
    // The figure's own controller is switched off, so only the test sets the animator's parameters.
    void Spawn(const std::string& templateName, float rotation = 0) {
        float lift = rotation != 0 ? 0.4f : 0.0f;  // a figure lying down lies on the floor, not in it
        figure = Instantiate(Resources::Load<Template>(templateName), Vec3{0, lift, 0}, rotation);
        ASSERT_NE(figure, nullptr);
        if (auto* controller = figure->GetComponent<ActorController>()) controller->SetEnabled(false);
        animator = figure->GetComponent<Animator>();
        if (!animator) animator = figure->AddComponent<Animator>();
        animator->controller = AssetRef<AnimatorController>("Human");
        events = figure->AddComponent<AnimEventCounter>();
        if (rotation == 0) Steps(50);  // settle on the floor
    }
    Rigidbody2D* Part(const std::string& path) {
        Transform* t = figure->transform().Find(path);
        return t ? t->gameObject().GetComponent<Rigidbody2D>() : nullptr;
    }
    float Tilt() { return std::fabs(WrapAngle(Part("Body")->rotation())); }
    Vec2 TorsoAt() { return Part("Body")->position(); }
};

TEST_F(WalkAnimationTest, WalksEitherWayUprightWithAFootfallEvent) {
    struct Case {
        const char* figure;
        float direction;
    };
    for (Case c : {Case{"Ragdoll", 1}, Case{"Ragdoll", -1}, Case{"RagdollRed", -1}, Case{"RagdollRed", 1}}) {
        SCOPED_TRACE(std::string(c.figure) + " direction " + std::to_string(c.direction));
        Spawn(c.figure);
        // The figure faces the way it walks, as its controller would turn it (its sprites, and with them
        // its joints' limits).
        std::vector<Ref<SpriteRenderer>> sprites;
        figure->GetComponent<ActorController>()->FlipFigure(c.direction, sprites);
        float startX = TorsoAt().x;
        animator->SetFloat("Direction", c.direction);
        animator->SetBool("isMoving", true);
        float worstTilt = 0, lowestHeadGap = 1e9f, lowestTorso = 1e9f, torsoSum = 0;
        int strideSteps = 0;
        for (int s = 0; s < 500; ++s) {  // 10 s
            Steps(1);
            worstTilt = std::max(worstTilt, Tilt());
            lowestHeadGap = std::min(lowestHeadGap, Part("Head")->position().y - TorsoAt().y);
            if (s < 50) continue;  // the first step out of the stance
            lowestTorso = std::min(lowestTorso, TorsoAt().y);
            torsoSum += TorsoAt().y;
            ++strideSteps;
        }
        // Standing, the torso's centre is 1.6 above the floor; a walk that sinks far below it is a lunge. A
        // figure walking away from the side it was built facing (turned round) rides about 2 cm lower
        // than one walking forwards (1.443 against 1.467), the same for both teams' figures.
        EXPECT_GT(torsoSum / strideSteps, 1.42f) << "walks upright";
        EXPECT_GT(lowestTorso, 1.3f) << "without dropping into a crouch";
        EXPECT_EQ(animator->GetCurrentStateName(), "walk");
        EXPECT_GT((TorsoAt().x - startX) * c.direction, 3) << "moved " << TorsoAt().x - startX;
        EXPECT_LT(worstTilt, 25);
        EXPECT_GT(lowestHeadGap, 0) << "the head stays above the torso";
        EXPECT_GT(events->walks, 10) << "a footfall event per stride";

        // Standing still again: the push stops and the figure comes to rest after a stride or two.
        animator->SetBool("isMoving", false);
        Steps(150);
        float stopX = TorsoAt().x;
        Steps(100);
        EXPECT_EQ(animator->GetCurrentStateName(), "idle");
        EXPECT_LT(std::fabs(TorsoAt().x - stopX), 0.3f);
        EXPECT_LT(Tilt(), 10);
        Destroy(figure);
        Steps(1);
    }
}

TEST_F(WalkAnimationTest, AFigureKnockedDownStandsUpAgain) {
    struct Case {
        const char* how;
        float push;       // side impulse at the shoulders
        float lyingDeg;   // or spawned lying on the floor
        float down;       // the tilt it reaches first
    };
    // The torso's balance takes a hard shove with a stagger; a figure lying flat has to get up from the floor.
    for (Case c : {Case{"pushed right", 80, 0, 10}, Case{"pushed left", -80, 0, 10},
                   Case{"lying on its back", 0, 90, 80}, Case{"lying on its face", 0, -90, 80}}) {
        SCOPED_TRACE(c.how);
        Spawn("Ragdoll", c.lyingDeg);
        if (c.push != 0) {
            Vec2 shoulders = TorsoAt() + Vec2{0, 0.4f};
            Part("Body")->AddForceAtPosition({c.push, 0}, shoulders, ForceMode2D::Impulse);
        }
        float worstTilt = Tilt();  // a figure spawned lying is down from the start
        int upright = -1;
        for (int s = 0; s < 250 && upright < 0; ++s) {  // 5 s
            Steps(1);
            worstTilt = std::max(worstTilt, Tilt());
            if (worstTilt > c.down && Tilt() < 15) upright = s;
        }
        EXPECT_GT(worstTilt, c.down) << "the figure was knocked";
        EXPECT_GE(upright, 0) << "stands again within 5 s; tilt now " << Tilt();
        Steps(150);
        EXPECT_LT(Tilt(), 15) << "and stays up";
        EXPECT_GT(Part("Head")->position().y, TorsoAt().y + 0.4f);
        Vec2 was = TorsoAt();
        Steps(50);
        EXPECT_LT((TorsoAt() - was).Length(), 0.2f) << "and stands still instead of swaying";
        Destroy(figure);
        Steps(1);
    }
}

TEST_F(WalkAnimationTest, EachWeaponIndexPlaysItsAttackOnceAndSwingsTheArm) {
    const char* states[] = {"punch", "swing", "thrust", "smash"};
    for (float direction : {1.0f, -1.0f}) {
        Spawn("Ragdoll");
        animator->SetFloat("Direction", direction);
        for (int index = 0; index < 4; ++index) {
            SCOPED_TRACE(std::string(states[index]) + " facing " + std::to_string(direction));
            int attacksBefore = events->attacks, soundsBefore = events->attackSounds;
            animator->SetInteger("weaponIndex", index);
            animator->SetTrigger("attack");
            int entered = 0;
            float reach = 0;  // the right arm's farthest turn towards the facing side
            std::string last = animator->GetCurrentStateName();
            for (int f = 0; f < 120; ++f) {  // 2 s
                Frames(1);
                std::string now = animator->IsInTransition() ? animator->GetNextStateName()
                                                             : animator->GetCurrentStateName();
                if (now != last && now == states[index]) ++entered;
                last = now;
                reach = std::max(reach, WrapAngle(Part("Body/RUpperArm")->rotation()) * direction);
            }
            EXPECT_EQ(entered, 1);
            EXPECT_EQ(animator->GetCurrentStateName(), "idle");
            EXPECT_EQ(events->attacks - attacksBefore, 1);
            EXPECT_EQ(events->attackSounds - soundsBefore, 1);
            EXPECT_GT(reach, 60) << "the arm swings out towards the enemy";
        }
        Destroy(figure);
        Steps(1);
    }
}

// A quick thrower's next throw starts while its arm is still coming back from the last one; the throw must
// still leave with the arm come forward, not hanging at the side (a throw along a hanging hand barely moves).
TEST_F(WalkAnimationTest, ThrowsLeaveWithTheArmForwardHoweverOftenTheyComeIn) {
    constexpr int kThrowIndex = 5;
    for (int period : {31, 49}) {  // frames between triggers: the fastest thrower's and the javelin's
        for (float direction : {1.0f, -1.0f}) {
            SCOPED_TRACE("every " + std::to_string(period) + " frames facing " + std::to_string(direction));
            Spawn("Ragdoll");
            animator->SetFloat("Direction", direction);
            animator->SetInteger("weaponIndex", kThrowIndex);
            events->watchedArm = Part("Body/RUpperArm");
            for (int throwNo = 0; throwNo < 6; ++throwNo) {
                animator->SetTrigger("attack");
                Frames(period);
            }
            Frames(40);
            // A trigger that comes in mid-throw waits for the throw's end, so the quick ones run back to back.
            ASSERT_GE(events->armAtAttack.size(), 5u) << "the throws come out one after another";
            for (float angle : events->armAtAttack) {
                EXPECT_GT(angle * direction, 30) << "released with the arm forward";
                EXPECT_LT(angle * direction, 120) << "not from above the head";
            }
            Destroy(figure);
            Steps(1);
        }
    }
}

// The bow's aim and the long gun's shoulder hold start as the attack starts, straight from the walk, and are
// held for as long as it lasts: the figure stands still (the walk's push must not carry it on) with the arm
// up, and lowers it when the attack ends.
TEST_F(WalkAnimationTest, HeldPosesStartFromTheWalkStandStillAndLastWhileAttacking) {
    struct Case {
        const char* state;
        int index;
    };
    for (Case c : {Case{"aim", 4}, Case{"shoulder", 7}}) {
        for (float direction : {1.0f, -1.0f}) {
            SCOPED_TRACE(std::string(c.state) + " facing " + std::to_string(direction));
            Spawn("Ragdoll");
            std::vector<Ref<SpriteRenderer>> sprites;
            figure->GetComponent<ActorController>()->FlipFigure(direction, sprites);
            animator->SetFloat("Direction", direction);
            animator->SetFloat("AimAngle", direction > 0 ? 0.0f : -180.0f);
            animator->SetInteger("weaponIndex", c.index);
            animator->SetBool("isMoving", true);
            Frames(120);
            float walkFrom = TorsoAt().x;
            Frames(120);
            float walked = std::fabs(TorsoAt().x - walkFrom);  // a walk's 2 s
            animator->SetBool("isAttack", true);  // the attack state begins; the walk flag stays as it was
            Frames(30);
            float startX = TorsoAt().x;
            int away = 0;
            for (int f = 0; f < 180; ++f) {
                Frames(1);
                away += !animator->IsInTransition() && animator->GetCurrentStateName() != c.state;
            }
            EXPECT_LT(away, 10) << "held, not played once";
            // Raised arms shift the weight forward and the feet shuffle a little; a walk goes on at full pace.
            EXPECT_LT(std::fabs(TorsoAt().x - startX), walked / 3) << "stands still while it shoots (walked "
                                                                     << walked << " in 2 s)";
            EXPECT_GT(WrapAngle(Part("Body/RUpperArm")->rotation()) * direction, 15) << "the arm is raised";
            Vec2 hand = Part("Body/RUpperArm/RLowerArm/RHand")->position();
            EXPECT_GT(hand.y - TorsoAt().y, 0.05f) << "the hand is above the middle of the torso";
            animator->SetBool("isAttack", false);
            Frames(120);  // the aim ends with its clip, the shoulder hold at once
            EXPECT_NE(animator->GetCurrentStateName(), c.state) << "lowered when the attack ends";
            Destroy(figure);
            Steps(1);
        }
    }
}
