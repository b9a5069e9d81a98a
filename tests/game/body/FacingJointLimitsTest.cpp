#include <gtest/gtest.h>

#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/body/FacingJointLimits.h"
#include "tests/support/PhysicsFixture.h"

using namespace engine;

// A knee on a thigh: its limits are authored for the unflipped facing and follow the sprite's flip.
class FacingJointLimitsTest : public PhysicsFixture {
protected:
    HingeJoint2D* knee = nullptr;
    SpriteRenderer* sprite = nullptr;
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
    void ExpectLimits(bool flipped) {
        EXPECT_EQ(knee->lowerAngle, flipped ? -10 : -130);
        EXPECT_EQ(knee->upperAngle, flipped ? 130 : 10);
    }
};

// Whichever way the part starts (a red figure's sprites are flipped before its parts start), the limits are
// the authored ones while unflipped and their mirror image while flipped.
TEST_F(FacingJointLimitsTest, LimitsFollowTheSpritesFlipFromWhereverItStarts) {
    for (bool startFlipped : {false, true}) {
        SCOPED_TRACE(startFlipped ? "starts flipped" : "starts unflipped");
        Build(startFlipped);
        ExpectLimits(startFlipped);
        sprite->flipX = !startFlipped;
        Frames(1);
        ExpectLimits(!startFlipped);
        Frames(3);
        ExpectLimits(!startFlipped);  // mirrored once, not every frame
        sprite->flipX = startFlipped;
        Frames(1);
        ExpectLimits(startFlipped);
    }
}
