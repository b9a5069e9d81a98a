#pragma once
#include <nlohmann/json.hpp>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/FrameTiming.h"

// Frame times gathered frame by frame: the "profile" object of a battle summary and the F3 display.
// Logic is the frame less its physics step and drawing (components, routines, animation, events).
class FrameProfile {
public:
    // Keeps only the last `window` frames when above 0 (the live display), every frame otherwise.
    explicit FrameProfile(size_t window = 0) : window_(window) {}

    void Add(const engine::FrameTimes& t);
    size_t frames() const { return total_.size(); }

    // {"frames", "frame_ms": {median, p99, max}, "physics_ms", "logic_ms", "draw_ms": {median}, "bodies",
    // "objects", "rss_mb"}; figures in milliseconds rounded to a thousandth.
    nlohmann::json Summary(int bodies, size_t objects) const;
    // Two short lines of the same figures for the screen.
    std::string Text(int bodies, size_t objects) const;

    // Peak resident memory of this process in megabytes (0 where the system does not say).
    static double PeakResidentMb();
    // The value at fraction q (0..1) of the sorted list, nearest rank.
    static double Quantile(std::vector<double> values, double q);

private:
    void Push(std::vector<double>& list, double v);
    size_t window_;
    std::vector<double> total_, physics_, logic_, draw_;
};
