#pragma once
#include "engine/core/Log.h"
#include "engine/platform/Host.h"

namespace engine {

// What the game may ask of the program around it: a frame-rate target, quitting, and whether a window
// exists. The program reads these; game code only sets them.
struct Application {
    static inline int targetFrameRate = -1;  // -1: the display's own rate
    static inline bool headless = true;      // no window: nothing may open outside the game
    static inline bool quitRequested = false;

    static void Quit() {
        // A page cannot close itself: its tab does (and the game keeps its data as it goes).
        if (!Host::canQuit) {
            Log::Info("quit: close the browser tab to leave the game");
            return;
        }
        quitRequested = true;
    }
    static void Reset() {
        targetFrameRate = -1;
        quitRequested = false;
    }
};

}  // namespace engine
