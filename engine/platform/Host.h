#pragma once

namespace engine {

// What the program around the game can do. The browser build runs in a page (or under node for its
// tests): no processes of its own, no quitting, and the data folder is the page's storage.
struct Host {
#ifdef __EMSCRIPTEN__
    static constexpr bool browser = true;
#else
    static constexpr bool browser = false;
#endif
    static constexpr bool canQuit = !browser;
    static constexpr bool canStartProcesses = !browser;
};

}  // namespace engine
