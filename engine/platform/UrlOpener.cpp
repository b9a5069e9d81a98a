/*
 * Hands an address to SDL to open, or only records it when the application is headless.
 */
#include "engine/platform/UrlOpener.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {
std::vector<std::string>& recorded() {
    static std::vector<std::string> r;
    return r;
}
}  // namespace

bool UrlOpener::Open(const std::string& url) {
    if (url.empty()) {
        Log::Warning("no address to open");
        return false;
    }
    // Recorded before the outcome is known, so the list also holds addresses that SDL then fails
    // to open. It grows until ClearRecorded is called.
    recorded().push_back(url);
    if (Application::headless) return true;
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning(std::string("cannot open the browser: ") + SDL_GetError());
        return false;
    }
    return true;
}

const std::vector<std::string>& UrlOpener::Recorded() { return recorded(); }
void UrlOpener::ClearRecorded() { recorded().clear(); }

}  // namespace engine
