#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ConstantForce2D.h"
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

TEST_F(BalanceTest, AFootIsLevelAgainInTheNextFrame) {
    GameObject* foot = Make("foot");
    foot->AddComponent<Rigidbody2D>()->gravityScale = 0;
    foot->AddComponent<BoxCollider2D>();
    foot->AddComponent<FootBalance>();
    Frames(1);
    foot->transform().SetRotation(30);
    Frames(1);
    EXPECT_NEAR(WrapAngle(foot->transform().rotation()), 0, 1e-3f);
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
