#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/body/Balance.h"
#include "game/body/FootBalance.h"
#include "game/body/IgnoreCollision.h"
#include "tests/support/PhysicsFixture.h"

using namespace engine;

TEST(BalanceTurn, TakesTheShortWayRound) {
    struct Case {
        float current, target, turn;
    } cases[] = {{-170, 170, -20}, {170, -170, 20}, {0, 180, 180}, {180, 0, 180},
                 {10, 10, 0},      {350, 10, 20},   {-90, 90, 180}, {0, -90, -90}, {720, 45, 45}};
    for (const Case& c : cases)
        EXPECT_NEAR(Balance::ShortTurn(c.current, c.target), c.turn, 1e-3f) << c.current << " -> " << c.target;
}

namespace {
// A lone body without gravity, turned to `startDeg`, with a balance towards upright.
struct LoneBody {
    GameObject* go;
    Rigidbody2D* rb;
    Balance* balance;
};
}  // namespace

class BalanceTest : public PhysicsFixture {
protected:
    LoneBody MakeBody(float startDeg, float force) {
        GameObject* go = Make("part");
        go->transform().SetPosition({3.0f * bodies_++, 0, 0});  // apart, so they never touch
        go->transform().SetRotation(startDeg);
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->gravityScale = 0;
        go->AddComponent<BoxCollider2D>()->size = {0.2f, 0.6f};
        auto* b = go->AddComponent<Balance>();
        b->force = force;
        return {go, rb, b};
    }
    int bodies_ = 0;
};

TEST_F(BalanceTest, ForceDecidesHowFastThePartTurnsAndZeroNeverTurnsIt) {
    LoneBody still = MakeBody(40, 0);
    LoneBody snap = MakeBody(40, 300);
    LoneBody slow = MakeBody(40, 20);
    Frames(3);
    EXPECT_NEAR(WrapAngle(still.rb->rotation()), 40, 0.5f);
    EXPECT_NEAR(WrapAngle(snap.rb->rotation()), 0, 0.5f);
    float slowNow = WrapAngle(slow.rb->rotation());
    EXPECT_GT(slowNow, 2);
    EXPECT_LT(slowNow, 38);
    Frames(120);
    EXPECT_NEAR(WrapAngle(slow.rb->rotation()), 0, 1);
}

// A frame at double speed runs two physics steps: the balance holds its part on both, against a steady
// twist, as it does at normal speed and in slow motion.
TEST_F(BalanceTest, HoldsItsPartOnEveryStepAtEverySpeed) {
    for (float scale : {0.25f, 1.0f, 2.0f}) {
        Time::timeScale = scale;
        LoneBody held = MakeBody(0, 300);
        held.go->AddComponent<ConstantForce2D>()->torque = 1;
        float worst = 0;
        for (float until = Time::time + 1; Time::time < until;) {
            Frames(1);
            worst = std::max(worst, std::fabs(WrapAngle(held.rb->rotation())));
        }
        EXPECT_LT(worst, 3) << "time scale " << scale;
        engine::Destroy(held.go);
        Frames(1);
    }
}

// A foot tilted past its tolerance is level again in the next frames; one within it is left as it is
// (setting it moves its body in Box2D, which costs the next step a search for new pairs); a tolerance of 0
// levels every tilt.
TEST_F(BalanceTest, AFootIsLevelledOnlyOnceItTiltsPastItsTolerance) {
    struct Case {
        float tolerance, tilt, after;
    } cases[] = {{1, 30, 0}, {1, -30, 0}, {1, 390, 0}, {1, 0.5f, 0.5f}, {1, -0.9f, -0.9f}, {1, 1.5f, 0}, {0, 0.5f, 0}};
    for (const Case& c : cases) {
        GameObject* foot = Make("foot");
        foot->AddComponent<Rigidbody2D>()->gravityScale = 0;
        foot->AddComponent<BoxCollider2D>();
        foot->AddComponent<FootBalance>()->tolerance = c.tolerance;
        Frames(1);
        foot->transform().SetRotation(c.tilt);
        Frames(3);
        EXPECT_NEAR(WrapAngle(foot->transform().rotation()), c.after, 1e-3f)
            << "tolerance " << c.tolerance << ", tilt " << c.tilt;
        engine::Destroy(foot);
        Frames(1);
    }
}

namespace {
class ContactCounter : public Component {
    REFLECT_TYPE(ContactCounter)
    int contacts = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++contacts; }
};
}  // namespace
REFLECT(ContactCounter, Component) {}

TEST_F(BalanceTest, OneFiguresPartsNeverTouchAndAPlayerObjectTouchesOnce) {
    GameObject* figure = Make("figure");
    figure->AddComponent<IgnoreCollision>();
    figure->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
    figure->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
    std::vector<ContactCounter*> parts;
    for (int i = 0; i < 3; ++i) {
        GameObject* p = Make("part", &figure->transform());
        p->transform().SetLocalPosition({0.1f * i, 0.2f, 0});  // overlapping each other and the root
        p->AddComponent<Rigidbody2D>()->gravityScale = 0;
        p->AddComponent<CircleCollider2D>()->radius = 0.3f;
        parts.push_back(p->AddComponent<ContactCounter>());
    }
    auto* rootCounter = figure->AddComponent<ContactCounter>();
    Steps(20);
    for (auto* p : parts) EXPECT_EQ(p->contacts, 0);

    GameObject* ball = Make("ball");
    ball->tag = "Player";
    ball->transform().SetPosition({-3, -0.2f, 0});  // below the parts, level with the root
    auto* rb = ball->AddComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    ball->AddComponent<CircleCollider2D>()->radius = 0.05f;
    for (int i = 0; i < 100; ++i) {  // driven along, as a moving object would be
        rb->SetVelocity({6, 0});
        Steps(1);
    }
    EXPECT_EQ(rootCounter->contacts, 1);
    EXPECT_GT(ball->transform().position().x, 1) << "after the first touch it passes through";
}

namespace {
// An arm like a ragdoll's: a body hanging by a hinge at its top end from a heavier torso, under gravity, with
// a lower arm on an elbow below it; both balances point the arm forward.
struct HingedArm {
    Rigidbody2D* torso;
    Rigidbody2D* upper;
    Rigidbody2D* lower;
};
}  // namespace

class BalanceAboutJointTest : public PhysicsFixture {
protected:
    // Not parented, so that moving the torso's transform moves only the torso. Made torso first: the world
    // prepares bodies in that order, as it does a figure's, parents first.
    Rigidbody2D* Part(const char* name, Vec2 at, Vec2 size, float mass) {
        GameObject* g = Make(name);
        g->transform().SetPosition({at.x, at.y, 0});
        auto* rb = g->AddComponent<Rigidbody2D>();
        rb->mass = mass;
        rb->angularDrag = 0.5f;
        auto* box = g->AddComponent<BoxCollider2D>();
        box->size = size;
        box->isTrigger = true;  // the parts overlap at the joints
        return rb;
    }
    void Hinge(Rigidbody2D* own, Rigidbody2D* to, Vec2 anchor) {
        auto* h = own->gameObject().AddComponent<HingeJoint2D>();
        h->connectedBody = to;
        h->anchor = anchor;
    }
    HingedArm MakeArm(RigidbodyType2D torsoType) {
        Rigidbody2D* torso = Part("torso", {0, 0}, {0.5f, 0.8f}, 3);
        torso->bodyType = torsoType;
        Rigidbody2D* upper = Part("upper", {0, 0.1f}, {0.12f, 0.44f}, 0.5f);
        Hinge(upper, torso, {0, 0.22f});
        Rigidbody2D* lower = Part("lower", {0, -0.3f}, {0.1f, 0.4f}, 0.4f);
        Hinge(lower, upper, {0, 0.2f});
        for (Rigidbody2D* part : {upper, lower}) {
            auto* b = part->gameObject().AddComponent<Balance>();
            b->force = 20;
            b->targetRotation = 90;
            b->aboutJoint = 1;
        }
        return {torso, upper, lower};
    }
};

// Turned about its centre, a hinged part is pulled back by its hinge on every step and swings loosely about
// its target; turned about the hinge it holds the angle, while its torso stands, drifts or spins.
TEST_F(BalanceAboutJointTest, AHingedArmHoldsItsAngleAndStaysOnItsShoulder) {
    struct Case {
        const char* name;
        RigidbodyType2D torso;
        Vec2 velocity;
        float spin;
    } cases[] = {{"still torso", RigidbodyType2D::Static, {0, 0}, 0},
                 {"drifting torso", RigidbodyType2D::Kinematic, {3, 1}, 0},
                 {"turning torso", RigidbodyType2D::Kinematic, {0, 0}, 45}};
    for (const Case& c : cases) {
        HingedArm arm = MakeArm(c.torso);
        float worst = 0, worstSpin = 0;
        float dt = Time::fixedDeltaTime;
        for (int step = 0; step < 100; ++step) {
            Transform& t = arm.torso->transform();
            t.SetPosition(t.position() + Vec3{c.velocity.x, c.velocity.y, 0} * dt);
            t.SetRotation(t.rotation() + c.spin * dt);
            Steps(1);
            if (step < 50) continue;  // a second to get there
            for (Rigidbody2D* part : {arm.upper, arm.lower}) {
                worst = std::max(worst, std::fabs(WrapAngle(part->rotation() - 90)));
                // The spin it keeps is the motion it makes, not a sum that grows while the hinge resists.
                worstSpin = std::max(worstSpin, std::fabs(part->angularVelocity()));
            }
        }
        EXPECT_LT(worst, 4) << c.name;
        EXPECT_LT(worstSpin, 30) << c.name;
        Vec2 onArm = arm.upper->transform().TransformPoint({0, 0.22f});
        Vec2 onTorso = arm.torso->transform().TransformPoint({0, 0.32f});
        EXPECT_LT((onArm - onTorso).Length(), 0.03f) << c.name << ": the shoulder stays joined";
        for (Rigidbody2D* part : {arm.torso, arm.upper, arm.lower}) Destroy(&part->gameObject());
        Frames(1);
    }
}
