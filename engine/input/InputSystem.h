#pragma once
#include <SDL2/SDL_events.h>

#include "engine/core/InstalledSystem.h"
#include "engine/core/Event.h"

namespace engine {

class Engine;

// Frame step 1: drains SDL's event queue (when there is a device to read), hands every event to
// `rawEvent` listeners (window, renderer) and to Input, then builds this frame's touches and keys.
// Headless runs make it without the pump; injected input still arrives.
class InputSystem : public InstalledSystem<InputSystem> {
public:
    InputSystem(Engine& engine, bool pumpDeviceEvents);
    ~InputSystem() override;

    void PollInput() override;
    // A headless program that opens a window later starts reading the device then.
    void SetPumpDeviceEvents(bool on) { pump_ = on; }

    Event<const SDL_Event&> rawEvent;

private:
    bool pump_;
};

}  // namespace engine
