/*
 * Turns one frame's key presses into edits of a name, for the panel that holds owner_. Nothing is
 * typed while Ctrl is down, which keeps shortcuts such as Ctrl+S out of the name.
 */
#include "game/sandbox/NameInput.h"

#include "engine/input/Input.h"

bool NameInput::Type(const void* owner, std::string& name, bool& offered, size_t maxLength) {
    using engine::Input;
    if (owner != owner_ || Input::GetKey(SDLK_LCTRL) || Input::GetKey(SDLK_RCTRL)) return false;
    bool shift = Input::GetKey(SDLK_LSHIFT) || Input::GetKey(SDLK_RSHIFT);
    std::string typed;
    for (SDL_Keycode k = SDLK_a; k <= SDLK_z; ++k)
        if (Input::GetKeyDown(k)) typed += static_cast<char>(shift ? k - 'a' + 'A' : k);
    for (SDL_Keycode k = SDLK_0; k <= SDLK_9; ++k)
        if (Input::GetKeyDown(k)) typed += static_cast<char>(k);
    if (Input::GetKeyDown(SDLK_MINUS)) typed += shift ? '_' : '-';
    bool erase = Input::GetKeyDown(SDLK_BACKSPACE) && !name.empty();
    if (typed.empty() && !erase) return false;
    // Backspace alone edits an offered name instead of replacing it: "layout1" becomes "layout".
    if (offered && !typed.empty()) name.clear();
    offered = false;
    if (erase) name.pop_back();
    name = (name + typed).substr(0, maxLength);
    return true;
}
