#pragma once

namespace engine {

// Frame clock. The engine writes it at the start of each frame; game code reads and sets timeScale.
struct Time {
    static inline float deltaTime = 0;          // real frame time x timeScale, capped
    static inline float unscaledDeltaTime = 0;  // real frame time, capped
    static inline float fixedDeltaTime = 0.02f;
    static inline float timeScale = 1;
    static inline float time = 0;               // scaled seconds since start
    static inline float unscaledTime = 0;
    static inline float fixedTime = 0;
    static inline long frameCount = 0;
    static inline bool inFixedStep = false;
    // Paused: game time stands still (no physics steps, a zero deltaTime); unscaled time goes on.
    static inline bool paused = false;
    static constexpr float kMaxDelta = 1.0f / 3.0f;

    static void Reset() {
        deltaTime = unscaledDeltaTime = time = unscaledTime = fixedTime = 0;
        fixedDeltaTime = 0.02f;
        timeScale = 1;
        paused = false;
        frameCount = 0;
        inFixedStep = false;
    }
};

}  // namespace engine
