#pragma once
#include <functional>
#include <vector>

namespace engine {

// Callbacks of the outside services that arrive later, on the main thread, in the order they are due.
class DelayQueue {
public:
    void After(double seconds, std::function<void()> fn) { items_.push_back({now_ + seconds, std::move(fn)}); }
    // Runs everything due by `now` (callbacks may queue more; those wait for their own time).
    void Advance(double dt) {
        now_ += dt;
        std::vector<Item> due;
        for (auto it = items_.begin(); it != items_.end();) {
            if (it->due <= now_ + 1e-9) {
                due.push_back(std::move(*it));
                it = items_.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& d : due) d.fn();
    }
    void Clear() { items_.clear(); }
    double now() const { return now_; }

private:
    struct Item {
        double due;
        std::function<void()> fn;
    };
    std::vector<Item> items_;
    double now_ = 0;
};

}  // namespace engine
