/*
 * Checks the camera's mapping between canvas pixels and world units, and which camera counts as
 * the main one. Screen y grows downwards and world y upwards, so the mapping flips that axis as
 * well as scaling and shifting.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace {
using engine::Camera;
using engine::Vec2;

// The battle's default view: 18 units high around (0.6, 4.5), 40 canvas pixels per unit.
class CameraTest : public EngineFixture {
protected:
    Camera* MakeCamera(const std::string& name = "Main Camera") {
        auto* cam = Make(name)->AddComponent<Camera>();
        // Half the visible height: 720 pixels over 2 * 9 units give the 40 pixels per unit.
        cam->orthographicSize = 9;
        cam->transform().SetPosition({0.6f, 4.5f, -10});
        return cam;
    }
};

struct KnownPoint {
    Vec2 screen, world;
};

TEST_F(CameraTest, DefaultViewMapsKnownPointsBothWays) {
    Camera* cam = MakeCamera();
    // Worked for the last point: (616 - 640) / 40 = -0.6, added to 0.6 gives x = 0; (500 - 360) /
    // 40 = 3.5 below 4.5 gives y = 1.
    const KnownPoint cases[] = {
        {{640, 360}, {0.6f, 4.5f}},       // centre
        {{0, 0}, {-15.4f, 13.5f}},        // top left: 16 units left, 9 up
        {{1280, 720}, {16.6f, -4.5f}},    // bottom right
        {{640, 540}, {0.6f, 0}},          // the ground line
        {{616, 500}, {0, 1}},
    };
    for (const auto& c : cases) {
        Vec2 w = cam->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(w.x, c.world.x, 1e-4f) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(w.y, c.world.y, 1e-4f) << c.screen.x << "," << c.screen.y;
        Vec2 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
    }
}

TEST_F(CameraTest, RoundTripHoldsAtAnyZoomAndPlace) {
    Camera* cam = MakeCamera();
    for (float size : {1.0f, 5.0f, 9.0f, 20.0f})
        for (float x : {-35.0f, 0.0f, 35.0f}) {
            cam->orthographicSize = size;
            cam->transform().SetPosition({x, -3, -10});
            for (Vec2 p : {Vec2{0, 0}, Vec2{1280, 720}, Vec2{123.5f, 456.25f}}) {
                Vec2 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(p));
                // Looser than in the test above, because at size 1 a unit is 360 pixels and
                // magnifies the rounding of a float near 35.
                EXPECT_NEAR(back.x, p.x, 1e-2f);
                EXPECT_NEAR(back.y, p.y, 1e-2f);
            }
        }
}

TEST_F(CameraTest, ZoomingInSpreadsTheSameWorldOverMorePixels) {
    Camera* cam = MakeCamera();
    EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 40);
    cam->orthographicSize = 4.5f;
    EXPECT_FLOAT_EQ(cam->pixelsPerUnit(), 80);
    // The point lies 4.5 units below the centre: 360 + 4.5 * 80 = 720, the bottom edge.
    EXPECT_NEAR(cam->WorldToScreenPoint({0.6f, 0}).y, 720, 1e-3f);
}

TEST_F(CameraTest, MainIsTheFirstActiveCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera("First");
    Camera* second = MakeCamera("Second");
    EXPECT_EQ(Camera::main(), first);
    // The inactive camera still exists but is passed over, so the next one takes its place.
    first->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), second);
}

}  // namespace
