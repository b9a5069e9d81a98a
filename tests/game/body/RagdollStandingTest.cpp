/*
 * Drops the Ragdoll figures on a flat floor and lets the physics run, to check that they stay
 * upright, recover from a shove and jump properly after losing a leg. Place spawns a figure and
 * picks out its body and head, whose tilt and height the standing tests follow. Those tests keep
 * the worst value over all frames, so a figure that falls and gets up again still fails them. The
 * shove test wants the opposite: a real fall first, then recovery.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/actor/HumanActorController.h"
#include "game/body/BodyPath.h"
#include "tests/support/PhysicsFixture.h"

using namespace engine;

// The shipped figure on a flat floor, as the battle scene has it.
class RagdollStandingTest : public PhysicsFixture {
protected:
    struct Figure {
        GameObject* root;
        Transform* body;
        Transform* head;
    };
    // The floor is 10 high and centred at y = -5, so its top lies at y = 0 and heights in the
    // tests read as heights above the ground. It reaches from x = -60 to 60.
    void SetUp() override {
        physics().LoadSettings();
        GameObject* floor = Make("Floor");
        floor->tag = "ground";
        floor->SetLayer(10);
        floor->transform().SetPosition({0, -5, 0});
        floor->AddComponent<BoxCollider2D>()->size = {120, 10};
    }
    // The body and head pointers belong to the spawned figure and must not be used after its root
    // is destroyed.
    Figure Place(const char* templateName, Vec2 at, Team team) {
        GameObject* go = Instantiate(Resources::Load<Template>(templateName), Vec3{at.x, at.y, 0}, 0);
        go->GetComponent<ActorController>()->SetTeam(team);
        return {go, go->transform().Find("Body"), go->transform().Find("Head")};
    }
    // Wrapping first makes the tilt the short way from upright, so 350 degrees counts as 10.
    static float Tilt(const Transform* t) { return std::fabs(WrapAngle(t->rotation())); }
};

TEST_F(RagdollStandingTest, StandsForAMinuteWhereverItIsDropped) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        // Seeding on each round makes a failing drop repeatable from the seed in the message.
        // Braced arguments are evaluated left to right, so x is drawn before y whichever compiler
        // is used.
        Random::InitState(seed);
        Figure blue = Place("Ragdoll", {Random::Value(-12.0f, -1.0f), Random::Value(0.0f, 3.0f)}, Team::BlueTeam);
        Figure red = Place("RagdollRed", {Random::Value(1.0f, 12.0f), Random::Value(0.0f, 3.0f)}, Team::RedTeam);
        float worstTilt = 0;
        bool headAbove = true;
        // 60 frames a second for 60 seconds. The landing is included, so even the drop from up to
        // 3 units may not tilt the torso by 15 degrees.
        for (int frame = 0; frame < 60 * 60; ++frame) {
            engine_->Frame(kFrame);
            for (const Figure* f : {&blue, &red}) {
                worstTilt = std::max(worstTilt, Tilt(f->body));
                headAbove = headAbove && f->head->position().y > f->body->position().y;
            }
        }
        EXPECT_LT(worstTilt, 15) << "seed " << seed;
        EXPECT_TRUE(headAbove) << "seed " << seed;
        EXPECT_NEAR(blue.body->position().y, 1.6f, 0.25f) << "standing on its feet, seed " << seed;
        engine::Destroy(blue.root);
        engine::Destroy(red.root);
        Frames(1);
    }
}

// At double speed every frame runs one or two physics steps; the figure stands as it does at normal speed.
TEST_F(RagdollStandingTest, StandsAtDoubleSpeed) {
    // The 1200 frames below are 20 seconds of frames but 40 seconds of game time at this scale.
    Time::timeScale = 2;
    Figure blue = Place("Ragdoll", {-4, 1}, Team::BlueTeam);
    Figure red = Place("RagdollRed", {4, 0}, Team::RedTeam);
    float worstTilt = 0;
    for (int frame = 0; frame < 20 * 60; ++frame) {
        engine_->Frame(kFrame);
        worstTilt = std::max({worstTilt, Tilt(blue.body), Tilt(red.body)});
    }
    Time::timeScale = 1;
    EXPECT_LT(worstTilt, 15);
    EXPECT_NEAR(red.body->position().y, 1.6f, 0.25f) << "standing on its feet";
}

TEST_F(RagdollStandingTest, KnockedOverItGetsUpAgain) {
    Figure f = Place("Ragdoll", {0, 0}, Team::BlueTeam);
    Frames(60);
    auto* torso = f.body->gameObject().GetComponent<Rigidbody2D>();
    auto* head = f.head->gameObject().GetComponent<Rigidbody2D>();
    // Measured after a second of settling, so it is the standing height that both the fall and the
    // recovery are compared with.
    float topBefore = f.head->position().y;
    const float shove = 900;
    for (int i = 0; i < 6; ++i) {  // a hard shove at shoulder height
        head->AddForce({shove / 2, 0});
        // Pushing 0.4 above the body's position, not through it, turns the torso as well as moving
        // it.
        torso->AddForceAtPosition({shove, 0}, f.body->position().xy() + Vec2{0, 0.4f});
        Frames(1);
    }
    float lowest = topBefore;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        lowest = std::min(lowest, f.head->position().y);
    }
    // Without this check the recovery below would also pass for a figure that never fell.
    EXPECT_LT(lowest, topBefore - 0.5f) << "the shove knocks it down";
    Frames(5 * 60);
    EXPECT_LT(Tilt(f.body), 15);
    EXPECT_GT(f.head->position().y, topBefore - 0.25f) << "back on its feet";
}

// A loose leg weighs under a kilogram: given the whole fighter's jump it flew at 74 m/s, 165 m high and
// 330 m away, over the arena's walls and on falling for ever. Only legs still on the fighter push.
TEST_F(RagdollStandingTest, ALegThatCameOffIsNotFlungByTheJump) {
    // Both cases leave LowerLegL off the fighter: first it dies itself, then the upper leg above
    // it dies.
    for (const char* lost : {"Body/LUpperLeg/LLowerLeg", "Body/LUpperLeg"}) {
        SCOPED_TRACE(lost);
        GameObject* go = Instantiate(Resources::Load<Template>("Ragdoll"), Vec3{0, 0, 0}, 0);
        Ref<HumanActorController> fighter(go->GetComponent<HumanActorController>());
        fighter->SetTeam(Team::BlueTeam);
        Frames(60);
        // Both legs are picked before the hit, so the test can follow them whatever happens to the
        // fighter afterwards.
        Ref<Rigidbody2D> loose(fighter->LowerLegL.get()), kept(fighter->LowerLegR.get());
        go->transform().Find(lost)->gameObject().GetComponent<BodyPath>()->TakeDamage(100000);
        // Half a second is well inside the three seconds before a dead limb is removed, so the
        // loose leg still exists for the jump.
        Frames(30);
        ASSERT_TRUE(fighter && loose && kept) << "the fighter fights on one leg";
        ASSERT_FALSE(loose->transform().IsChildOf(fighter->transform())) << "the leg came off";
        // The check uses the change across one physics step, so any speed the leg already had is
        // not mistaken for the jump.
        const float keptBefore = kept->velocity().y;
        fighter->JumpUp();
        Steps(1);
        EXPECT_GT(kept->velocity().y - keptBefore, 1.0f) << "the leg still on the fighter jumps";
        float fastest = 0;
        // The Ref is tested on each pass because a dead leg is destroyed in time, and reading its
        // velocity after that would be invalid.
        for (int frame = 0; frame < 120 && loose; ++frame) {
            fastest = std::max(fastest, loose->velocity().Length());
            Frames(1);
        }
        EXPECT_LT(fastest, 10.0f) << "the loose leg only falls and tumbles";
        engine::Destroy(go);
        Frames(1);
    }
}
