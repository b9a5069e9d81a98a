#pragma once
#include <functional>

// The browser's frame loop: a page may not block, so the browser calls one step per display frame instead
// of the program looping. Only the browser build starts it.
class WebMainLoop {
public:
    // `step` gets the real seconds since the last step (0 the first time); it returns false to end the loop.
    // Returns at once: the loop runs after main returns.
    static void Start(std::function<bool(double realSeconds)> step);
};
