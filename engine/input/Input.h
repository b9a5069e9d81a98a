#pragma once
#include <SDL2/SDL_events.h>
#include <SDL2/SDL_keycode.h>

#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger (or the mouse's left button as finger 0) in the current frame.
// Positions are canvas pixels of the 1280 x 720 reference screen, y growing downwards.
struct Touch {
    int fingerId = 0;
    Vec2 position{};
    Vec2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
};

// Touch, mouse and key state for the frame, filled by the input system's PollInput (step 1 of the frame).
// Tests and the command line inject touches; injected input replaces device input for that frame.
class Input {
public:
    static int touchCount();
    static Touch GetTouch(int index);
    static Vec2 mousePosition();
    static float mouseScrollDelta();  // wheel notches this frame, positive away from the user

    // Queues a touch event to be seen in the next frame's poll (phase Began/Moved/Ended/Canceled).
    static void InjectTouch(int fingerId, Vec2 position, TouchPhase phase);
    static void InjectScroll(float notches);
    static void Clear();

    // Right-button clicks of the mouse this frame, where they were pressed.
    static const std::vector<Vec2>& rightClicks();
    static void InjectRightClick(Vec2 position);

    // Keys: pressed this frame, and held down.
    static bool GetKeyDown(SDL_Keycode key);
    static bool GetKey(SDL_Keycode key);
    static void InjectKeyDown(SDL_Keycode key);
    // Either Ctrl key, held or pressed this frame.
    static bool ctrl();

    // Device side, used by the input system: queue one SDL event, then turn the queue into this frame's state.
    static void HandleEvent(const SDL_Event& e);
    static void BeginFrame();
};

}  // namespace engine
