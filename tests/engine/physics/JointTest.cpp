/*
 * Runs hinge and wheel joints between box and circle bodies and checks angles, speeds and pivots
 * once the motion has settled. Most scenes fix one part as a static body, so the other's movement
 * shows the joint's effect alone. Settings are also changed on a live joint, and a connected body
 * is destroyed, to see that both reach the running simulation.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "tests/support/PhysicsFixture.h"

using namespace engine;

class JointTest : public PhysicsFixture {
protected:
    Rigidbody2D* Part(const std::string& name, Vec2 at, Vec2 size) {
        GameObject* g = Make(name);
        g->transform().SetPosition(at);
        auto* rb = g->AddComponent<Rigidbody2D>();
        g->AddComponent<BoxCollider2D>()->size = size;
        return rb;
    }
    // A horizontal arm hinged at the edge of a static torso, its swing limited to +-30 degrees.
    HingeJoint2D* LimitedArm() {
        Rigidbody2D* torso = Part("torso", {0, 0}, {1, 1});
        torso->bodyType = RigidbodyType2D::Static;
        Rigidbody2D* arm = Part("arm", {1, 0}, {1, 0.2f});
        auto* hinge = arm->gameObject().AddComponent<HingeJoint2D>();
        hinge->connectedBody = torso;
        // The anchor is local to the arm: centred at x = 1 and one unit long, its left end is at x
        // = 0.5, exactly the torso's right edge.
        hinge->anchor = {-0.5f, 0};
        hinge->useLimits = true;
        hinge->lowerAngle = -30;
        hinge->upperAngle = 30;
        return hinge;
    }
};

TEST_F(JointTest, HingeLimitsHoldAHangingArm) {
    HingeJoint2D* hinge = LimitedArm();
    Rigidbody2D* arm = hinge->gameObject().GetComponent<Rigidbody2D>();
    Steps(150);
    // Gravity would swing it down to -90; the limit stops it at -30.
    EXPECT_NEAR(hinge->jointAngle(), -30, 2.0f);
    EXPECT_NEAR(arm->rotation(), -30, 2.0f);
    // The hinge may turn the arm but not shift it, so the anchored end must still be at the
    // torso's edge.
    Vec2 pivot = arm->transform().TransformPoint({-0.5f, 0});
    EXPECT_NEAR(pivot.x, 0.5f, 0.02f);
    EXPECT_NEAR(pivot.y, 0, 0.02f);
}

TEST_F(JointTest, HingeSettingsChangedWhileItRunsReachTheJoint) {
    HingeJoint2D* hinge = LimitedArm();
    Steps(150);
    ASSERT_NEAR(hinge->jointAngle(), -30, 2.0f);
    hinge->lowerAngle = -10;  // narrowed: the arm is lifted back to the new limit (Box2D lets it sag a little)
    Steps(150);
    EXPECT_NEAR(hinge->jointAngle(), -10, 3.0f);
    // The limit has to go before the motor can run freely: from -10 degrees at 90 degrees per
    // second the arm would reach the upper limit of 30 in under half a second, before the 30 steps
    // are over.
    hinge->useLimits = false;
    hinge->useMotor = true;
    hinge->motorSpeed = 90;
    Steps(30);
    EXPECT_NEAR(hinge->jointSpeed(), 90, 5.0f);
    hinge->motorSpeed = -45;
    Steps(30);
    EXPECT_NEAR(hinge->jointSpeed(), -45, 5.0f);
}

TEST_F(JointTest, DestroyingTheConnectedBodyRemovesTheJointForGood) {
    Rigidbody2D* torso = Part("torso", {0, 0}, {1, 1});
    torso->bodyType = RigidbodyType2D::Static;
    Rigidbody2D* arm = Part("arm", {1, 0}, {1, 0.2f});
    auto* hinge = arm->gameObject().AddComponent<HingeJoint2D>();
    hinge->connectedBody = torso;
    Steps(5);
    // Makes sure a joint existed at all; without this the null check after the destruction would
    // prove nothing.
    ASSERT_NE(hinge->joint(), nullptr);
    Destroy(&torso->gameObject());
    Steps(60);
    EXPECT_EQ(hinge->joint(), nullptr);
    EXPECT_LT(arm->position().y, -1.0f);  // the severed arm falls
}

TEST_F(JointTest, WheelMotorTurnsAtTheSetSpeed) {
    physics().SetGravity({0, 0});
    Rigidbody2D* chassis = Part("chassis", {0, 0}, {2, 0.5f});
    // A static chassis cannot turn, so the wheel's own angular velocity must equal the joint's
    // speed.
    chassis->bodyType = RigidbodyType2D::Static;
    GameObject* w = Make("wheel");
    w->transform().SetPosition({0.8f, -0.5f});
    auto* wheelBody = w->AddComponent<Rigidbody2D>();
    w->AddComponent<CircleCollider2D>()->radius = 0.3f;
    auto* joint = chassis->gameObject().AddComponent<WheelJoint2D>();
    joint->connectedBody = wheelBody;
    // Given in the chassis's space. The chassis stands at the origin, so these are the same
    // numbers as the wheel's position and the axle goes through its centre.
    joint->anchor = {0.8f, -0.5f};
    joint->useMotor = true;
    joint->motorSpeed = 180;
    Steps(30);
    EXPECT_NEAR(wheelBody->angularVelocity(), 180, 1.0f);
    EXPECT_NEAR(joint->jointSpeed(), 180, 1.0f);
    joint->motorSpeed = -90;  // changed while running
    Steps(30);
    EXPECT_NEAR(wheelBody->angularVelocity(), -90, 1.0f);
}
