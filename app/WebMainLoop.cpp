#include "app/WebMainLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include <utility>

namespace {
struct Loop {
    std::function<bool(double)> step;
    double last = -1;  // milliseconds of the previous step
};
Loop& loop() {
    static Loop l;
    return l;
}

void Step(void*) {
    Loop& l = loop();
    double now = emscripten_get_now();
    double seconds = l.last < 0 ? 0 : (now - l.last) / 1000.0;
    l.last = now;
    if (!l.step(seconds)) emscripten_cancel_main_loop();
}
}  // namespace

void WebMainLoop::Start(std::function<bool(double)> step) {
    loop().step = std::move(step);
    loop().last = -1;
    // 0: at the display's rate (requestAnimationFrame); false: return to main rather than unwind it.
    emscripten_set_main_loop_arg(Step, nullptr, 0, false);
}
#else
void WebMainLoop::Start(std::function<bool(double)> step) {
    // The desktop program loops itself; nothing here is ever called there.
    while (step(1.0 / 60.0)) {
    }
}
#endif
