#include <gtest/gtest.h>

#include "app/BattleRunner.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/actor/ActorController.h"
#include "game/battle/BattleController.h"
#include "game/battle/GameSpeedControler.h"
#include "game/battle/SpawnItemController.h"
#include "game/battle/TimeControls.h"
#include "tests/support/GameFixture.h"

using namespace engine;

TEST(TimeControlsCycle, SlowNormalDoubleAndBack) {
    struct Case {
        float from, to;
    } cases[] = {{0.25f, 1}, {1, 2}, {2, 0.25f}, {3, 1}, {0, 1}};
    for (const Case& c : cases) EXPECT_EQ(TimeControls::NextSpeed(c.from), c.to) << c.from;
    EXPECT_EQ(TimeControls::SpeedText(0.25f), "0.25x");
    EXPECT_EQ(TimeControls::SpeedText(2), "2x");
}

// The real battle screen: Space pauses, the world stands still while the camera still pans and a tap still
// places; the buttons show what is on.
class TimeControlsTest : public GameFixture {
protected:
    void SetUp() override {
        scenes.LoadScene(1);
        Frames(150);  // past the spawner's first two seconds
        controls = engine().FindObjectOfType<TimeControls>();
        ASSERT_NE(controls, nullptr);
    }
    void Tap(Vec2 screen) {
        Input::InjectTouch(0, screen, TouchPhase::Began);
        Frames(1);
        Input::InjectTouch(0, screen, TouchPhase::Ended);
        Frames(1);
    }
    TimeControls* controls = nullptr;
};

TEST_F(TimeControlsTest, PausedTheWorldStandsStillButTheCameraAndPlacingGoOn) {
    Input::InjectKeyDown(SDLK_SPACE);
    Frames(1);
    ASSERT_TRUE(Time::paused);
    EXPECT_TRUE(controls->pausedBanner->activeSelf());
    EXPECT_EQ(controls->pauseIcon->sprite.name(), "ui/icon_play");
    double gameTime = Time::time, steps = Time::fixedTime;

    Tap({400, 300});  // a fighter dropped from the sky while paused
    ASSERT_EQ(BattleController::Instance()->Members(Team::BlueTeam).size(), 1u) << "placing works while paused";
    Transform* body = BattleController::Instance()->Members(Team::BlueTeam)[0]->bodyTransform.get();
    ASSERT_NE(body, nullptr);
    float heightPlaced = body->position().y;

    Vec3 cameraBefore = Camera::main()->transform().position();
    Input::InjectTouch(0, {700, 200}, TouchPhase::Began);
    Frames(1);
    for (int i = 0; i < 20; ++i) {
        Input::InjectTouch(0, {500, 200}, TouchPhase::Moved);
        Frames(1);
    }
    Input::InjectTouch(0, {500, 200}, TouchPhase::Ended);
    Frames(30);
    EXPECT_GT(Camera::main()->transform().position().x, cameraBefore.x + 0.5f) << "the camera pans while paused";
    EXPECT_EQ(Time::time, gameTime);
    EXPECT_EQ(Time::fixedTime, steps) << "no physics step while paused";
    EXPECT_FLOAT_EQ(body->position().y, heightPlaced) << "the dropped fighter hangs where it was placed";

    Input::InjectKeyDown(SDLK_SPACE);
    Frames(60);
    EXPECT_FALSE(Time::paused);
    EXPECT_FALSE(controls->pausedBanner->activeSelf());
    EXPECT_LT(body->position().y, heightPlaced - 0.5f) << "resumed, it falls";
}

TEST_F(TimeControlsTest, TheKeyCyclesTheSpeedAndTheDoubleSpeedButtonLightsUp) {
    Input::InjectKeyDown(SDLK_t);
    Frames(1);
    EXPECT_EQ(Time::timeScale, 2);
    EXPECT_EQ(controls->speedupFace->sprite.name(), "ui/button_on") << "double speed shows on its button";
    EXPECT_EQ(controls->speedLabel->text, "2x");
    Input::InjectKeyDown(SDLK_t);
    Frames(1);
    EXPECT_EQ(Time::timeScale, 0.25f);
    EXPECT_EQ(controls->speedupFace->sprite.name(), "ui/button_grey");
    EXPECT_EQ(controls->speedLabel->text, "0.25x");
    // The double-speed button does what it always did: double speed, whatever the speed was.
    engine().FindObjectOfType<GameSpeedControler>()->SpeedupClick();
    Frames(1);
    EXPECT_EQ(Time::timeScale, 2);
    EXPECT_EQ(controls->speedupFace->sprite.name(), "ui/button_on");
}

// The pause menu holds the game at time scale 0: the speed label keeps the speed it resumes at (never
// "0x"), and the speed key cannot start the game behind the menu.
TEST_F(TimeControlsTest, ThePauseMenuKeepsTheSpeedItResumesAt) {
    Input::InjectKeyDown(SDLK_t);
    Frames(1);
    ASSERT_EQ(Time::timeScale, 2);
    Input::InjectKeyDown(SDLK_ESCAPE);
    Frames(1);
    ASSERT_EQ(Time::timeScale, 0) << "the pause menu is open";
    EXPECT_EQ(controls->speedLabel->text, "2x");
    Input::InjectKeyDown(SDLK_t);
    Frames(1);
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_EQ(controls->speedLabel->text, "2x");
    Input::InjectKeyDown(SDLK_ESCAPE);
    Frames(1);
    EXPECT_EQ(Time::timeScale, 2);
}
