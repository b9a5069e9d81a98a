/*
 * Builds a shin hinged to a thigh, flips the shin's sprite and checks that the hinge limits are
 * mirrored and later restored. Mirroring negates and swaps the two limits, so -130 to 10 becomes
 * -10 to 130.
 */
#include <gtest/gtest.h>

#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/body/FacingJointLimits.h"
#include "tests/support/PhysicsFixture.h"

using namespace engine;

// A knee on a thigh: its limits follow the sprite's facing, starting from the facing it was authored in.
class FacingJointLimitsTest : public PhysicsFixture {
protected:
    HingeJoint2D* knee = nullptr;
    SpriteRenderer* sprite = nullptr;
    // The facing and limits are set before FacingJointLimits is added and a frame runs, so the
    // component meets them as the authored state. The kinematic thigh does not fall under gravity.
    void Build(bool startFlipped) {
        GameObject* thigh = Make("thigh");
        thigh->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
        GameObject* shin = Make("shin", &thigh->transform());
        shin->AddComponent<Rigidbody2D>();
        sprite = shin->AddComponent<SpriteRenderer>();
        sprite->flipX = startFlipped;
        knee = shin->AddComponent<HingeJoint2D>();
        knee->connectedBody = thigh->GetComponent<Rigidbody2D>();
        knee->useLimits = true;
        knee->lowerAngle = -130;
        knee->upperAngle = 10;
        shin->AddComponent<FacingJointLimits>();
        Frames(1);
    }
};

TEST_F(FacingJointLimitsTest, LimitsMirrorWhenTheSpriteTurnsAndComeBack) {
    for (bool startFlipped : {false, true}) {
        SCOPED_TRACE(startFlipped ? "authored flipped" : "authored unflipped");
        Build(startFlipped);
        EXPECT_EQ(knee->lowerAngle, -130);  // the authored facing keeps its limits
        sprite->flipX = !startFlipped;
        Frames(1);
        EXPECT_EQ(knee->lowerAngle, -10);
        EXPECT_EQ(knee->upperAngle, 130);
        // Three is an odd number on purpose of the check: a mirror repeated on every frame would
        // end at -130 here, not at -10.
        Frames(3);
        EXPECT_EQ(knee->lowerAngle, -10) << "mirrored once, not every frame";
        sprite->flipX = startFlipped;
        Frames(1);
        EXPECT_EQ(knee->lowerAngle, -130);
        EXPECT_EQ(knee->upperAngle, 10);
    }
}
