/*
 * Tests how physics bodies and scene transforms stay in agreement, and how a requested turn is
 * carried out by the simulation. Tests build thin boxes, usually without gravity, set transforms
 * or velocities, run fixed steps of 0.02 s, and compare both sides with worked-out positions.
 * Transform changes made by code flow into the body before a step, and the result is written back
 * afterwards. Write-back must go from parent to child, because moving a parent transform carries
 * its children along, and several tests vary creation order, parenting and removal to check this.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/PhysicsFixture.h"

using namespace engine;

namespace {

// Calls MoveRotation from Update, as a balance does every frame.
class Turner : public Component {
    REFLECT_TYPE(Turner)
public:
    float target = 0;
    // How many more updates will ask for the turn; it goes on falling below zero afterwards, which
    // has no further effect.
    int calls = 0;
    void Update() override {
        if (calls-- > 0) GetComponent<Rigidbody2D>()->MoveRotation(target);
    }
};

}  // namespace

REFLECT(Turner, Component) {}

class BodyTest : public PhysicsFixture {
protected:
    // Makes a box 1 wide and 0.2 high, so its half extents are 0.5 and 0.1; the contact and hinge
    // numbers below rely on these.
    Rigidbody2D* Box(const std::string& name, Vec2 at, Transform* parent = nullptr) {
        GameObject* g = Make(name, parent);
        g->transform().SetPosition(at);
        auto* rb = g->AddComponent<Rigidbody2D>();
        g->AddComponent<BoxCollider2D>()->size = {1, 0.2f};
        return rb;
    }
};

TEST_F(BodyTest, MoveRotationReachesTheAngleInOneStepAndRestoresAngularVelocity) {
    struct Case {
        const char* what;
        float target;
    };
    // A hinge's limits hold against the turn: see MoveRotationYieldsToJointsAndHits.
    const Case cases[] = {{"free body", 40}, {"past the 90 degree step cap", 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        physics().SetGravity({0, 0});
        Rigidbody2D* rb = Box("part", {0, 0});
        rb->angularDrag = 2;
        Steps(1);
        rb->SetAngularVelocity(30);
        rb->MoveRotation(c.target * 0.5f);
        rb->MoveRotation(c.target);  // the last call before the step wins
        Steps(1);
        EXPECT_NEAR(rb->rotation(), c.target, 0.01f);
        EXPECT_NEAR(rb->transform().rotation(), c.target, 0.01f);
        // With drag 2 and a 0.02 s step the spin becomes 30 / 1.04, about 28.85. The far larger
        // velocity that made the turn must not remain.
        EXPECT_NEAR(rb->angularVelocity(), 30 / (1 + 0.02f * 2), 0.01f);  // its own spin, damped as usual
        // Removed at once, so the next case's box does not start overlapping this one at the
        // origin.
        engine().DestroyImmediate(&rb->gameObject());
    }
}

// The turn is made through the body's velocity, so joints and contacts still act on it: a balanced part
// stops at its hinge's limit, and the push it got from the limit stays with it.
TEST_F(BodyTest, MoveRotationYieldsToJointsAndHits) {
    physics().SetGravity({0, 0});
    Rigidbody2D* rb = Box("part", {0, 0});
    Rigidbody2D* anchor = Box("anchor", {-1, 0});
    anchor->bodyType = RigidbodyType2D::Static;
    auto* hinge = rb->gameObject().AddComponent<HingeJoint2D>();
    hinge->connectedBody = anchor;
    // The part's left end, half its width from the centre, which is also where the anchor's right
    // end lies.
    hinge->anchor = {-0.5f, 0};
    hinge->useLimits = true;
    hinge->lowerAngle = -10;
    hinge->upperAngle = 10;
    Steps(1);
    for (int i = 0; i < 20; ++i) {
        // Asks for 60 degrees again before every step, so the hinge has to resist repeated
        // requests and not just one.
        rb->MoveRotation(60);
        Steps(1);
    }
    // The limit is 10 degrees; the upper bound leaves room for slight overshoot, and the lower one
    // shows that the part did turn towards the target.
    EXPECT_LT(rb->rotation(), 12);
    EXPECT_GT(rb->rotation(), 5);
}

TEST_F(BodyTest, MoveRotationFromUpdateAppliesAtTheNextStep) {
    physics().SetGravity({0, 0});
    Rigidbody2D* rb = Box("part", {0, 0});
    auto* turner = rb->gameObject().AddComponent<Turner>();
    turner->target = 25;
    // A single request: later frames show that the angle holds and that no spin is left over from
    // the turn.
    turner->calls = 1;
    Frames(3);
    EXPECT_NEAR(rb->rotation(), 25, 0.01f);
    EXPECT_NEAR(rb->angularVelocity(), 0, 0.01f);
}

TEST_F(BodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    physics().SetGravity({0, 0});
    Rigidbody2D* mover = Box("mover", {0, 0});
    mover->bodyType = RigidbodyType2D::Kinematic;
    // The boxes start 0.5 apart between centres and touch at 0.1 + 0.1 = 0.2, so the mover meets
    // the crate when it has risen to 0.3.
    Rigidbody2D* crate = Box("crate", {0, 0.5f});
    Steps(1);
    for (int i = 1; i <= 20; ++i) {
        mover->transform().SetPosition({0, 0.02f * static_cast<float>(i)});
        Steps(1);
        EXPECT_NEAR(mover->position().y, 0.02f * static_cast<float>(i), 1e-5f);
    }
    // The mover ends at 20 * 0.02 = 0.4, and the crate's centre rests 0.2 above that.
    EXPECT_NEAR(crate->position().y, 0.4f + 0.2f, 0.02f);  // carried on top, not sunk into it
}

TEST_F(BodyTest, TransformMovedByCodePushesToTheBodyAndTheStepWritesBack) {
    Rigidbody2D* rb = Box("crate", {0, 5});
    Steps(10);
    EXPECT_LT(rb->transform().position().y, 5.0f);  // falling, written back
    EXPECT_NEAR(rb->transform().position().y, rb->position().y, 1e-5f);
    // Moves a body that is already falling; the step must start from this pose instead of
    // overwriting it with the old one.
    rb->transform().SetPosition({3, 10});
    rb->transform().SetRotation(30);
    Steps(1);
    EXPECT_NEAR(rb->position().x, 3, 1e-4f);
    EXPECT_NEAR(rb->rotation(), 30, 1e-3f);
    EXPECT_LT(rb->position().y, 10.0f);
    // One step of falling from 10 takes the body slightly down, by less than 0.1.
    EXPECT_GT(rb->position().y, 9.9f);
}

TEST_F(BodyTest, ChildBodiesAreWrittenAfterTheirParents) {
    physics().SetGravity({0, 0});
    Rigidbody2D* parent = Box("parent", {0, 0});
    Rigidbody2D* child = Box("child", {0, 2}, &parent->transform());
    parent->SetVelocity({1, 0});
    child->SetVelocity({0, 1});
    // 50 steps of 0.02 s make one second, so a speed of 1 moves a body by 1. Writing the child
    // first would let the parent's move drag it to x = 1.
    Steps(50);
    EXPECT_NEAR(parent->transform().position().x, 1, 1e-3f);
    EXPECT_NEAR(child->transform().position().x, 0, 1e-3f);  // the parent's move is not added on top
    EXPECT_NEAR(child->transform().position().y, 3, 1e-3f);
}

// The two removed bodies were made before the parent and child, so closing their gaps must keep
// the remaining pair in order.
TEST_F(BodyTest, RemovingABodyKeepsTheOthersWrittenParentsFirst) {
    physics().SetGravity({0, 0});
    Rigidbody2D* first = Box("first", {5, 0});
    Rigidbody2D* second = Box("second", {-5, 0});
    Rigidbody2D* parent = Box("parent", {0, 0});
    Rigidbody2D* child = Box("child", {0, 2}, &parent->transform());
    Steps(1);
    // Gaps in the list, at its front and among the rest, closed before the next step.
    engine().DestroyImmediate(&first->gameObject());
    engine().DestroyImmediate(&second->gameObject());
    parent->SetVelocity({1, 0});
    child->SetVelocity({0, 1});
    Steps(50);
    EXPECT_NEAR(parent->transform().position().x, 1, 1e-3f);
    EXPECT_NEAR(child->transform().position().x, 0, 1e-3f);
    EXPECT_NEAR(child->transform().position().y, 3, 1e-3f);
}

TEST_F(BodyTest, BodiesParentedUnderLaterBodiesAreWrittenAfterThem) {
    // Made deepest first and then hung together: the list must be put parents-first over three depths.
    physics().SetGravity({0, 0});
    Rigidbody2D* leaf = Box("leaf", {0, 4});
    Rigidbody2D* child = Box("child", {0, 2});
    Rigidbody2D* root = Box("root", {0, 0});
    Steps(1);
    child->transform().SetParent(&root->transform());
    // Each SetParent makes a body the child of one created after it, so creation order is now the
    // exact reverse of the order needed.
    leaf->transform().SetParent(&child->transform());
    root->SetVelocity({1, 0});
    child->SetVelocity({0, 1});
    leaf->SetVelocity({-1, 0});
    Steps(50);
    EXPECT_NEAR(root->transform().position().x, 1, 1e-3f);
    EXPECT_NEAR(child->transform().position().x, 0, 1e-3f);
    EXPECT_NEAR(child->transform().position().y, 3, 1e-3f);
    EXPECT_NEAR(leaf->transform().position().x, -1, 1e-3f);
    // The leaf has no vertical speed and stays at 4 although its parent rises from 2 to 3.
    EXPECT_NEAR(leaf->transform().position().y, 4, 1e-3f);
}

TEST_F(BodyTest, MassIsSetKeepingTheCentreAndInterpolationPosesAreKept) {
    physics().SetGravity({0, 0});
    Rigidbody2D* rb = Box("crate", {0, 0});
    rb->mass = 4;
    rb->SetVelocity({10, 0});
    Steps(1);
    rb->AddForce({40, 0}, ForceMode2D::Impulse);  // 40 / 4 = +10
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 20, 1e-3f);
    // The two poses are one step apart: 20 * 0.02 = 0.4. Interpolation between them needs both to
    // be kept.
    EXPECT_NEAR(rb->currentPose().position.x - rb->previousPose().position.x, 20 * Time::fixedDeltaTime, 1e-4f);
    float alpha = physics().interpolationAlpha();
    EXPECT_GE(alpha, 0.0f);
    EXPECT_LE(alpha, 1.0f);
}
