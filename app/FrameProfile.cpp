/*
 * Collects the frame times in four parallel lists and boils them down to medians, a 99th
 * percentile and a maximum, as JSON or as text. Add puts one value in each list per frame, so the
 * lists stay equally long and total_ can serve as the frame count.
 */
#include "app/FrameProfile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

// With a window of 3, a fourth value first pushes out the oldest; a window of 0 lets the list grow
// without limit.
void FrameProfile::Push(std::vector<double>& list, double v) {
    if (window_ > 0 && list.size() >= window_) list.erase(list.begin());
    list.push_back(v);
}

void FrameProfile::Add(const engine::FrameTimes& t) {
    Push(total_, t.totalMs);
    Push(physics_, t.physicsMs);
    Push(draw_, t.drawMs);
    // Timer differences can come out slightly below zero, hence the floor at 0.
    Push(logic_, std::max(0.0, t.totalMs - t.physicsMs - t.drawMs));
}

// Takes the list by value because nth_element reorders it. For 5 values and q 0.5 the rank is
// ceil(2.5) = 3, so index 2; for 4 values it is index 1, the lower of the middle two. An empty
// list gives 0.
double FrameProfile::Quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    size_t rank = static_cast<size_t>(std::ceil(q * static_cast<double>(values.size())));
    size_t at = std::min(values.size() - 1, rank > 0 ? rank - 1 : 0);
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

double FrameProfile::PeakResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    double kb = 0;
    while (status >> key) {
        if (key == "VmHWM:") {
            status >> kb;
            break;
        }
        // Drops the rest of the line, so the next word read is a key again.
        status.ignore(1 << 12, '\n');
    }
    return kb / 1024.0;
}

namespace {
double Round3(double v) { return std::round(v * 1000.0) / 1000.0; }
}  // namespace

nlohmann::json FrameProfile::Summary(int bodies, size_t objects) const {
    double max = total_.empty() ? 0 : *std::max_element(total_.begin(), total_.end());
    return {{"frames", total_.size()},
            {"frame_ms",
             {{"median", Round3(Quantile(total_, 0.5))}, {"p99", Round3(Quantile(total_, 0.99))}, {"max", Round3(max)}}},
            {"physics_ms", {{"median", Round3(Quantile(physics_, 0.5))}}},
            {"logic_ms", {{"median", Round3(Quantile(logic_, 0.5))}}},
            {"draw_ms", {{"median", Round3(Quantile(draw_, 0.5))}}},
            {"bodies", bodies},
            {"objects", objects},
            {"rss_mb", std::round(PeakResidentMb() * 10.0) / 10.0}};
}

std::string FrameProfile::Text(int bodies, size_t objects) const {
    char line[256];
    std::snprintf(line, sizeof line,
                  "frame %.2f ms (p99 %.2f)  physics %.2f  logic %.2f  draw %.2f\n%d bodies  %zu objects  %.0f MB",
                  Quantile(total_, 0.5), Quantile(total_, 0.99), Quantile(physics_, 0.5), Quantile(logic_, 0.5),
                  Quantile(draw_, 0.5), bodies, objects, PeakResidentMb());
    return line;
}
