/*
 * Renders moving and teleported bodies and reads pixels back to see where they were drawn. Frames
 * and physics steps have different lengths, so a frame usually falls between two steps and the
 * picture blends the last two poses, while the transform keeps the newest.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/render/RenderFixture.h"

namespace {
using engine::Time;

// Frames of 1/60 s over 1/50 s physics steps: the picture shows each body between its last two poses.
class InterpolationTest : public RenderFixture {
protected:
    InterpolationTest() : physics_(std::make_unique<engine::PhysicsWorld>(engine())) {}
    // Objects with bodies are destroyed while the physics world still exists; the engine belongs
    // to the base class and would otherwise outlive the world with bodies left in it.
    ~InterpolationTest() override {
        engine_->DestroyImmediate(&camera_->gameObject());
        for (auto* rb : engine_->FindObjectsOfType<engine::Rigidbody2D>()) engine_->DestroyImmediate(&rb->gameObject());
        physics_.reset();
    }

    // Canvas x of the first red pixel on the middle row.
    int LeftEdge() {
        for (int x = 0; x < 1280; ++x)
            if (Pixel(x, 360) == kRed) return x;
        return -1;
    }

    std::unique_ptr<engine::PhysicsWorld> physics_;
};

TEST_F(InterpolationTest, MovingBodyIsDrawnBetweenItsLastTwoSteps) {
    engine::SpriteRenderer* body = AddSprite("test/red", {-3, 0});
    auto* rb = body->gameObject().AddComponent<engine::Rigidbody2D>();
    rb->gravityScale = 0;
    body->gameObject().AddComponent<engine::BoxCollider2D>();
    Frames(2);
    rb->SetVelocity({6, 0});  // 0.12 units, 12 px, per step
    // Nine frames of 1/60 s make 7.5 steps of 1/50 s, which puts the fraction near a half. Close
    // to 1, the blended and the real pose would look the same.
    Frames(7);
    float alpha = physics_->interpolationAlpha();
    ASSERT_GT(alpha, 0.2f);
    ASSERT_LT(alpha, 0.8f);
    const engine::BodyPose &prev = rb->previousPose(), &cur = rb->currentPose();
    ASSERT_GT(cur.position.x - prev.position.x, 0.1f);
    float drawnX = prev.position.x + alpha * (cur.position.x - prev.position.x);
    // At 100 pixels per unit around x = 640, less half the sprite's width, this is its left edge.
    int expected = static_cast<int>(std::lround(640 + (drawnX - 0.5f) * 100));
    EXPECT_NEAR(LeftEdge(), expected, 1) << "real pose would be at " << 640 + (cur.position.x - 0.5f) * 100;
    EXPECT_NEAR(body->transform().position().x, cur.position.x, 1e-4f) << "game code reads the real pose";
}

TEST_F(InterpolationTest, TeleportedBodyIsDrawnWhereItNowIs) {
    engine::SpriteRenderer* body = AddSprite("test/red", {-3, 0});
    auto* rb = body->gameObject().AddComponent<engine::Rigidbody2D>();
    rb->gravityScale = 0;
    Frames(3);
    body->transform().SetPosition({2, 0});
    Frames(1);
    // World x = 2 is pixel 640 + 200 = 840. Blending halfway from -3 would have drawn the sprite
    // around x = -0.5 instead.
    EXPECT_EQ(Pixel(840, 360), kRed);
}

}  // namespace
