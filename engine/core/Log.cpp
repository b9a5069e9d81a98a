/*
 * Keeps recent messages in one process-wide list that the searches read, so they also find lines
 * that were never printed.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
constexpr size_t kMaxLines = 10000;
struct LogState {
    std::vector<Log::Line> lines;
    bool echo = true;
    bool verbose = false;
};
// Built on first use, so code running before main can already log.
LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

void Log::Write(Level level, const std::string& text) {
    auto& s = state();
    // At 10000 lines the oldest 5000 go in one move, so counts can drop and references to lines go
    // stale.
    if (s.lines.size() >= kMaxLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxLines / 2);
    s.lines.push_back({level, text});
    if (s.echo && (level != Level::Detail || s.verbose)) {
        const char* prefix = level == Level::Warning ? "warning: " : level == Level::Error ? "error: " : "";
        std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
    }
}

const std::vector<Log::Line>& Log::Lines() { return state().lines; }

bool Log::Contains(const std::string& fragment) { return Count(fragment) > 0; }

int Log::Count(const std::string& fragment) {
    int n = 0;
    // A line holding the fragment twice still counts once.
    for (auto& l : state().lines)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

void Log::Clear() { state().lines.clear(); }
void Log::SetEcho(bool on) { state().echo = on; }
void Log::SetVerbose(bool on) { state().verbose = on; }

}  // namespace engine
