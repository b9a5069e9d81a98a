#pragma once

namespace engine {

// Frame clock. The engine writes it at the start of each frame; game code reads and sets timeScale.
struct Time {
    static inline float deltaTime = 0;          // real frame time x timeScale, capped
    static inline float unscaledDeltaTime = 0;  // real frame time, capped
    static inline float fixedDeltaTime = 0.02f;
    static inline float timeScale = 1;
    // Clocks are doubles: a sum of float frame times is exact in them, so a wait of the same length ends on
    // the same frame whenever it starts (a rematch replays its battle frame for frame, later in the run).
    static inline double time = 0;              // scaled seconds since start
    static inline double unscaledTime = 0;
    static inline double fixedTime = 0;
    static inline long frameCount = 0;
    static inline bool inFixedStep = false;
    // Paused: game time stands still (no physics steps, a zero deltaTime); unscaled time goes on.
    static inline bool paused = false;
    static constexpr float kMaxDelta = 1.0f / 3.0f;
    // Slack for comparing a clock with a due time: a power of two, so adding it rounds nothing.
    static constexpr double kDueSlack = 1.0 / (1 << 20);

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
