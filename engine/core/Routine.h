#pragma once
#include <exception>
#include <memory>
#include <utility>

#include "engine/core/Portable.h"

namespace engine {

class Component;

// A timed routine: a C++20 coroutine owned by the component that started it.
//   Routine Blink() { while (true) { co_await Wait(0.5f); Toggle(); } }
//   StartCoroutine(Blink());
class Routine {
public:
    enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;       // time to resume for Seconds / RealSeconds
        long frame = 0;         // frame in which the routine suspended
        std::shared_ptr<bool> childDone;
        Component* owner = nullptr;
        std::shared_ptr<bool> done = std::make_shared<bool>(false);

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept {
            *done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(h_, {}); }
    bool valid() const { return static_cast<bool>(h_); }

    // Awaiting a routine runs it as a child of the awaiting one and resumes when it ends.
    bool await_ready() const noexcept { return !h_; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_{};
};

struct RoutineWait {
    Routine::WaitKind kind;
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes once at least `seconds` of scaled game time have passed, never in the same frame.
inline RoutineWait Wait(float seconds) { return {Routine::WaitKind::Seconds, seconds}; }
// Same with unscaled time (menus that run while the game is paused).
inline RoutineWait WaitRealtime(float seconds) { return {Routine::WaitKind::RealSeconds, seconds}; }
// Resumes in the next frame's routine step.
inline RoutineWait NextFrame() { return {Routine::WaitKind::NextFrame}; }
// Resumes after this frame has been drawn, before destroyed objects are removed.
inline RoutineWait EndOfFrame() { return {Routine::WaitKind::EndOfFrame}; }

}  // namespace engine
