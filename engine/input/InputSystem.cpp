/*
 * Drains SDL's event queue into listeners and Input when the pump is on, then has Input build the
 * frame's state, which is cleared at both ends of the system's life.
 */
#include "engine/input/InputSystem.h"

#include <SDL2/SDL.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace engine {

InputSystem::InputSystem(Engine& engine, bool pumpDeviceEvents) : InstalledSystem(engine), pump_(pumpDeviceEvents) {
    Input::Clear();
}

InputSystem::~InputSystem() { Input::Clear(); }

void InputSystem::PollInput() {
    if (pump_) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            rawEvent.Invoke(e);
            Input::HandleEvent(e);
        }
    }
    Input::BeginFrame();
}

}  // namespace engine
