/*
 * Owns the SDL video subsystem and the one window, and keeps its size and fullscreen state in a
 * settings file. The constructor restores that state, and HandleEvent and SetFullscreen save it
 * again whenever it changes. If video or the window cannot start, window_ stays null and the
 * methods that need it do nothing or fall back.
 */
#include "engine/platform/Window.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/WindowSettings.h"

namespace engine {

Window::Window(const std::string& title, int width, int height, std::string settingsFile)
    : settingsFile_(std::move(settingsFile)) {
    WindowSettings saved;
    saved.width = width;
    saved.height = height;
    // Loading replaces the whole struct, so the width and height passed in count only when no
    // settings file is named.
    if (!settingsFile_.empty()) saved = WindowSettings::Load(settingsFile_);
    width = windowedW_ = saved.width;
    height = windowedH_ = saved.height;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("cannot start video: ") + SDL_GetError());
        return;
    }
    // Noted separately from the window: if creating the window fails, the destructor must still
    // shut the subsystem down.
    videoStarted_ = true;
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        Log::Error(std::string("cannot open the window: ") + SDL_GetError());
        return;
    }
    // Done last, because SetFullscreen needs the window, and by now the windowed size it saves has
    // been set.
    if (saved.fullscreen) SetFullscreen(true);
}

void Window::Remember() {
    if (settingsFile_.empty() || !window_) return;
    WindowSettings s;
    // The windowed size is saved even in fullscreen, so the next start can return to it.
    s.width = windowedW_;
    s.height = windowedH_;
    s.fullscreen = fullscreen_;
    s.Save(settingsFile_);
}

Window::~Window() {
    // The window goes first, while the video subsystem it belongs to is still running.
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
        quitRequested_ = true;
    } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE && window_ &&
               e.window.windowID == SDL_GetWindowID(window_)) {
        // A close request counts only for this window, matched by its identifier.
        quitRequested_ = true;
    } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && window_ &&
               e.window.windowID == SDL_GetWindowID(window_) && !fullscreen_) {
        // Only the windowed size is kept: a fullscreen window comes back to it when toggled off.
        windowedW_ = std::clamp(e.window.data1, WindowSettings::kMinSize, WindowSettings::kMaxSize);
        // Clamped so that the saved size stays within the limits of WindowSettings.
        windowedH_ = std::clamp(e.window.data2, WindowSettings::kMinSize, WindowSettings::kMaxSize);
        Remember();
    } else if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        // Key repeats are filtered out above, so holding F11 switches once instead of flickering.
        if (e.key.keysym.sym == SDLK_F11) SetFullscreen(!fullscreen_);
    }
}

void Window::SetFullscreen(bool on) {
    if (!window_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("cannot switch fullscreen: ") + SDL_GetError());
        return;
    }
    // Changed only after SDL has agreed, so a failed switch leaves both the flag and the saved
    // settings as they were.
    fullscreen_ = on;
    Remember();
}

int Window::refreshRate() const {
    SDL_DisplayMode mode{};
    if (window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    // Used when there is no window or the mode cannot be read, and when SDL gives 0 for an
    // unspecified rate, so callers can divide by the result.
    return 60;
}

}  // namespace engine
