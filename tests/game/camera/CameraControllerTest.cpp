/*
 * Feeds touches and wheel scrolls into a running engine, then reads back the camera's position and
 * orthographic size to check panning, pinch and wheel zoom. SetUp adds the controller and runs one
 * frame first, so the tests start from the default framing: size 9 at (0.6, 4.5, -10). Expected
 * values are measured from that framing or from the limits.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/BattleController.h"
#include "game/camera/CameraController.h"
#include "tests/support/TouchFixture.h"

using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

class CameraControllerTest : public TouchFixture {
protected:
    CameraController* controller = nullptr;
    void SetUp() override {
        controller = Make("CameraController")->AddComponent<CameraController>();
        Frames(1);
    }
    Vec3 CamPos() const { return camera->transform().position(); }
    // Splits the path into equal moves, the last landing exactly on the end point: 600 pixels in
    // 30 moves is 20 pixels a move. With frames at 0 no move is sent, just the press and the
    // release.
    void Drag(Vec2 from, Vec2 to, int frames) {
        Touch(0, from, TouchPhase::Began);
        for (int i = 1; i <= frames; ++i) Touch(0, from + (to - from) * (float(i) / frames), TouchPhase::Moved);
        Touch(0, to, TouchPhase::Ended);
    }
};

TEST_F(CameraControllerTest, DraggingEmptyFieldPansTowardsTheFingerWithinTheLimits) {
    Drag({900, 360}, {300, 360}, 30);  // finger moves left: the camera moves right
    EXPECT_GT(CamPos().x, 0.6f + 1);
    // Forty more drags of 1200 pixels each ask for far more travel than the field allows, so the
    // checks below see the clamped position.
    for (int i = 0; i < 40; ++i) Drag({1200, 100}, {0, 700}, 10);
    EXPECT_LE(CamPos().x, 35);
    EXPECT_GE(CamPos().y, -10);
    EXPECT_LE(CamPos().y, 10);
    EXPECT_FLOAT_EQ(CamPos().z, -10);
}

TEST_F(CameraControllerTest, TouchesStartingOnABodyOrTheUINeverPan) {
    engine::GameObject* crate = Make("crate");
    crate->transform().SetPosition({0.6f, 4.5f, 0});  // under the screen centre
    crate->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Static;
    crate->AddComponent<engine::BoxCollider2D>()->size = {2, 2};
    UIBox({0, 0}, {200, 100});
    Steps(1);
    Vec3 before = CamPos();
    // Both drags end over empty field; the press point alone decides. The first starts on the
    // crate at the screen centre, the second inside the UI box.
    Drag({640, 360}, {100, 360}, 20);
    Drag({50, 50}, {900, 600}, 20);
    EXPECT_EQ(CamPos(), before);
}

TEST_F(CameraControllerTest, PinchZoomsOnlyWhenTheSecondFingerMoves) {
    Touch(0, {400, 360}, TouchPhase::Began);
    Touch(1, {600, 360}, TouchPhase::Began);
    // The gap grows from 200 to 290 pixels here, yet the size must not change at all.
    for (int i = 0; i < 10; ++i) Touch(0, {400.0f - 10 * i, 360}, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 9) << "only the first finger moved";
    for (int i = 1; i <= 60; ++i) Touch(1, {600.0f + 5 * i, 360}, TouchPhase::Moved);
    EXPECT_LT(camera->orthographicSize, 9) << "fingers apart zoom in";
    // One-pixel jitter between 900 and 901 still counts as movement of the second finger, so 400
    // such moves must not carry the size outside the limits.
    for (int i = 0; i < 400; ++i) Touch(1, {900.0f + (i % 2), 360}, TouchPhase::Moved);
    EXPECT_GE(camera->orthographicSize, controller->minZoom);
    EXPECT_LE(camera->orthographicSize, controller->maxZoom);
    controller->Setdefault();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 9) << "the default framing ignores the zoom limits";
    EXPECT_EQ(CamPos(), (Vec3{0.6f, 4.5f, -10}));
}

TEST_F(CameraControllerTest, AnEndlessWarSceneKeepsItsCameraPlacement) {
    auto* battle = Make("battle")->AddComponent<BattleController>();
    battle->endlessMode = true;
    // Position and size both differ from the default framing, so a second controller that reset
    // the camera would be noticed.
    camera->transform().SetPosition({-20, 3, -10});
    camera->orthographicSize = 6;
    Make("second camera rig")->AddComponent<CameraController>();
    Frames(1);
    EXPECT_EQ(CamPos(), (Vec3{-20, 3, -10}));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 6);
}

TEST_F(CameraControllerTest, TheMouseWheelZoomsWithinTheLimits) {
    controller->minZoom = 3;
    controller->maxZoom = 14;
    engine::Input::InjectScroll(2);  // away from the user: closer
    Frames(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 9 - 2 * controller->wheelStep);
    for (int i = 0; i < 30; ++i) {
        engine::Input::InjectScroll(1);
        Frames(1);
    }
    EXPECT_FLOAT_EQ(camera->orthographicSize, 3);
    // A single huge scroll must stop at the limit just as many small ones do.
    engine::Input::InjectScroll(-100);
    Frames(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 14);
}
