#pragma once
#include <chrono>

namespace engine {

// Milliseconds of one frame, and of its physics step and drawing within it.
struct FrameTimes {
    double totalMs = 0;
    double physicsMs = 0;
    double drawMs = 0;
};

// Wall-clock cost of one frame and of its physics step and drawing, for the profile summary and the F3
// display. Only measured while enabled; the simulation never reads it.
class FrameTiming {
public:
    enum Part { Physics, Draw };

    static void SetEnabled(bool on) { enabled_ = on; }
    static bool enabled() { return enabled_; }
    // The last whole frame measured.
    static const FrameTimes& last() { return last_; }

    static void BeginFrame() {
        if (!enabled_) return;
        current_ = {};
        frameStart_ = Clock::now();
    }
    static void EndFrame() {
        if (!enabled_) return;
        current_.totalMs = Ms(Clock::now() - frameStart_);
        last_ = current_;
    }

    // Adds the time from its construction to its end to one part of the current frame.
    class Scope {
    public:
        explicit Scope(Part part) : part_(part), on_(enabled_) {
            if (on_) start_ = Clock::now();
        }
        ~Scope() {
            if (on_) (part_ == Physics ? current_.physicsMs : current_.drawMs) += Ms(Clock::now() - start_);
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Part part_;
        bool on_;
        std::chrono::steady_clock::time_point start_;
    };

private:
    using Clock = std::chrono::steady_clock;
    static double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
    static inline bool enabled_ = false;
    static inline FrameTimes current_{}, last_{};
    static inline Clock::time_point frameStart_{};
};

}  // namespace engine
