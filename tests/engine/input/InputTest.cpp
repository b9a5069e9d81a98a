/*
 * Drives the input layer without a window and checks what game code would read on each frame.
 * Touches, keys and scroll enter either through the inject calls or as hand-made SDL events; they
 * become visible when a frame is run, so each test queues input, steps frames, then reads. Mouse
 * button, fingers and injected touches all end up in one touch list, ordered by finger id. Index
 * in that list and finger id are different things, and several tests depend on the difference.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "tests/support/EngineFixture.h"

namespace {
using engine::Input;
using engine::TouchPhase;
using engine::Vec2;

// Input as a headless run sees it: no device pump, events injected or handed over as SDL events.
class InputTest : public EngineFixture {
protected:
    // The base fixture is constructed first, so its engine already exists when the input system is
    // built on it.
    InputTest() : system_(engine(), false) {}

    // A left-button event; the last argument is the source device, which a test sets to
    // SDL_TOUCH_MOUSEID to imitate the mouse events SDL makes from touches.
    static SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x, e.button.y = y;
        return e;
    }
    // Finger coordinates are fractions of the surface from 0 to 1, as SDL delivers them, not
    // pixels like those of the mouse.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x, e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode k) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        return e;
    }

    engine::InputSystem system_;
};

// One frame of a scripted touch; the injected phase and position are read only when inject is set,
// so idle steps leave them empty.
struct Step {
    bool inject;
    TouchPhase injected;
    Vec2 at;
    int count;          // touches seen after the frame
    TouchPhase seen;    // phase of touch 0 when count > 0
};

TEST_F(InputTest, TouchGoesThroughItsPhasesAndIsGoneAfterEnded) {
    // A phase lasts one frame: without new input Began and Moved fall back to Stationary, and an
    // ended touch is still listed for its last frame before the count drops to 0.
    const Step steps[] = {
        {true, TouchPhase::Began, {100, 200}, 1, TouchPhase::Began},
        {false, {}, {}, 1, TouchPhase::Stationary},
        {true, TouchPhase::Moved, {130, 190}, 1, TouchPhase::Moved},
        {false, {}, {}, 1, TouchPhase::Stationary},
        {true, TouchPhase::Ended, {130, 190}, 1, TouchPhase::Ended},
        {false, {}, {}, 0, {}},
    };
    int i = 0;
    for (const Step& s : steps) {
        if (s.inject) Input::InjectTouch(0, s.at, s.injected);
        Frames(1);
        // An assertion that stops the test, because reading touch 0 makes no sense once the count
        // is wrong.
        ASSERT_EQ(Input::touchCount(), s.count) << "step " << i;
        if (s.count) {
            EXPECT_EQ(Input::GetTouch(0).phase, s.seen) << "step " << i;
        }
        ++i;
    }
}

TEST_F(InputTest, MovedTouchReportsItsDelta) {
    Input::InjectTouch(0, {100, 200}, TouchPhase::Began);
    Frames(1);
    Input::InjectTouch(0, {110, 195}, TouchPhase::Moved);
    // Two moves in one frame add up: (10, -5) and (20, -5) give a delta of (30, -10) measured from
    // the previous frame's position.
    Input::InjectTouch(0, {130, 190}, TouchPhase::Moved);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{130, 190}));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{30, -10}));
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{0, 0}));
}

TEST_F(InputTest, TapWithinOneFrameStillShowsBeganThenEnded) {
    Input::InjectTouch(0, {50, 60}, TouchPhase::Began);
    // Both phases arrive before the frame, but a frame shows one phase per touch, so Ended has to
    // wait for the next frame or the press would be missed.
    Input::InjectTouch(0, {50, 60}, TouchPhase::Ended);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, CanceledTouchShowsOnceThenGoes) {
    Input::InjectTouch(1, {50, 60}, TouchPhase::Began);
    Frames(1);
    Input::InjectTouch(1, {50, 60}, TouchPhase::Canceled);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    // Finger 1 is the only touch and therefore sits at index 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1) << "past the end reads as no touch";
}

TEST_F(InputTest, TwoTouchesAreOrderedByFinger) {
    // Injected in reverse order, so the result cannot come from arrival order.
    Input::InjectTouch(1, {900, 100}, TouchPhase::Began);
    Input::InjectTouch(0, {100, 100}, TouchPhase::Began);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::mousePosition(), (Vec2{100, 100})) << "the pointer follows the first touch";
}

TEST_F(InputTest, LeftMouseButtonIsTouchZero) {
    Input::HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 320, 240));
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{320, 240}));

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    // The motion event carries no button state; the touch moves because the earlier press is still
    // held.
    move.motion.x = 330, move.motion.y = 250;
    Input::HandleEvent(move);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::mousePosition(), (Vec2{330, 250}));

    Input::HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 330, 250));
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, MouseEchoOfAFingerIsNotASecondTouch) {
    Input::HandleEvent(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    // This echo comes at the same spot as the finger: 0.5 of a 1280 wide canvas is 640, and 0.25
    // of 720 is 180.
    Input::HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 640, 180, SDL_TOUCH_MOUSEID));
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{640, 180})) << "normalised finger mapped onto the canvas";
}

TEST_F(InputTest, FingersTakeTheLowestFreeSlot) {
    Input::HandleEvent(Finger(SDL_FINGERDOWN, 501, 0.1f, 0.1f));
    Input::HandleEvent(Finger(SDL_FINGERDOWN, 502, 0.9f, 0.9f));
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    // 0.9 * 1280 = 1152 and 0.9 * 720 = 648.
    EXPECT_EQ(Input::GetTouch(1).position, (Vec2{1152, 648}));
    Input::HandleEvent(Finger(SDL_FINGERUP, 501, 0.1f, 0.1f));
    // Two frames are needed: the first still lists the lifted finger as ended, the second drops
    // it.
    Frames(2);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1) << "the second finger keeps its slot";
    // SDL's id 503 is new, but slot 0 is free again, so the touch reports finger id 0 and sorts
    // ahead of the older one.
    Input::HandleEvent(Finger(SDL_FINGERDOWN, 503, 0.5f, 0.5f));
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
}

TEST_F(InputTest, InjectedTouchesReplaceDeviceTouchesForThatFrame) {
    Input::HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    // Both sources claim finger 0 in the same frame; the injected position must win and the mouse
    // must not add a second touch.
    Input::InjectTouch(0, {500, 500}, TouchPhase::Began);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{500, 500}));
}

TEST_F(InputTest, KeyDownLastsOneFrameWhileHeldLasts) {
    Input::HandleEvent(Key(SDL_KEYDOWN, SDLK_SPACE));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(SDLK_SPACE));
    EXPECT_TRUE(Input::GetKey(SDLK_SPACE));
    // No key event arrives in this frame, so the key stays held but no longer counts as just
    // pressed.
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(SDLK_SPACE));
    EXPECT_TRUE(Input::GetKey(SDLK_SPACE));
    Input::HandleEvent(Key(SDL_KEYUP, SDLK_SPACE));
    Frames(1);
    EXPECT_FALSE(Input::GetKey(SDLK_SPACE));
    Input::InjectKeyDown(SDLK_F1);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(SDLK_F1));
}

TEST_F(InputTest, ScrollCountsForOneFrame) {
    Input::InjectScroll(2);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 2);
    Frames(1);
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), 0);
}

TEST_F(InputTest, LostFocusCancelsHeldDeviceTouches) {
    Input::HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    Frames(1);
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // The button was never released, so losing focus has to end the touch; a release made outside
    // the window might not arrive.
    Input::HandleEvent(focus);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Input::HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 20, 20));
    // The first frame clears the canceled touch and the second shows that the new press lasts.
    Frames(2);
    EXPECT_EQ(Input::touchCount(), 1) << "the button works again";
}

}  // namespace
