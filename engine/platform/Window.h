#pragma once
#include <SDL2/SDL.h>

#include <string>

namespace engine {

// The game window: 1280 x 720 by default, resizable, F11 toggles fullscreen; the close button asks the
// program to quit (Escape is the game's: a pause menu in battle, quitting on the main menu).
class Window {
public:
    // With a settings file the window opens at the size and fullscreen state it was left in, and remembers
    // them when it is resized or toggled.
    explicit Window(const std::string& title, int width = 1280, int height = 720, std::string settingsFile = "");
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False when no window could be opened (the reason was logged).
    bool ok() const { return window_ != nullptr; }
    SDL_Window* sdl() const { return window_; }

    // Quit, close and F11.
    void HandleEvent(const SDL_Event& e);
    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }
    // The display's refresh rate, 60 when it does not say.
    int refreshRate() const;

private:
    void Remember();
    SDL_Window* window_ = nullptr;
    std::string settingsFile_;
    int windowedW_ = 1280, windowedH_ = 720;
    bool videoStarted_ = false;
    bool fullscreen_ = false;
    bool quitRequested_ = false;
};

}  // namespace engine
