#pragma once

namespace engine {

// Whether the device can reach the internet. A setting here (content/config.json, --offline), so the
// game's offline paths can be played and tested.
struct Network {
    static inline bool reachable = true;
    static bool IsReachable() { return reachable; }
};

}  // namespace engine
