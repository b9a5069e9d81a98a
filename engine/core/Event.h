#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

using EventToken = uint64_t;

// Multicast event. Listeners run in subscription order; one removed during a raise is not called after,
// one added during a raise waits for the next raise. A listener may name an owner: it is skipped and
// dropped once that owner has been destroyed.
template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    EventToken Subscribe(Fn fn) { return Add(std::move(fn), nullptr); }
    EventToken Subscribe(const Object* owner, Fn fn) { return Add(std::move(fn), owner ? owner->lifetime() : nullptr); }
    void Unsubscribe(EventToken token) {
        for (auto& l : listeners_)
            if (l.token == token) l.removed = true;
        Compact();
    }
    void Clear() {
        for (auto& l : listeners_) l.removed = true;
        Compact();
    }
    int Count() const {
        int n = 0;
        for (auto& l : listeners_) n += (!l.removed && (!l.owned || (l.owner && l.owner->alive))) ? 1 : 0;
        return n;
    }

    void Invoke(Args... args) {
        ++depth_;
        size_t n = listeners_.size();  // listeners added during the raise wait for the next one
        for (size_t i = 0; i < n; ++i) {
            if (listeners_[i].removed) continue;
            if (listeners_[i].owned && !(listeners_[i].owner && listeners_[i].owner->alive)) {
                listeners_[i].removed = true;
                continue;
            }
            Fn fn = listeners_[i].fn;  // copy: the listener may unsubscribe itself
            fn(args...);
        }
        --depth_;
        Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Listener {
        EventToken token;
        Fn fn;
        std::shared_ptr<Lifetime> owner;
        bool owned;
        bool removed = false;
    };
    EventToken Add(Fn fn, std::shared_ptr<Lifetime> owner) {
        bool owned = owner != nullptr;
        listeners_.push_back({++next_, std::move(fn), std::move(owner), owned});
        return next_;
    }
    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(listeners_, [](const Listener& l) { return l.removed; });
    }
    std::vector<Listener> listeners_;
    EventToken next_ = 0;
    int depth_ = 0;
};

// Unsubscribes itself when it goes out of scope.
class Subscription {
public:
    Subscription() = default;
    template <class... A>
    Subscription(Event<A...>& e, EventToken t) : undo_([&e, t] { e.Unsubscribe(t); }) {}
    Subscription(Subscription&& o) noexcept : undo_(std::move(o.undo_)) { o.undo_ = nullptr; }
    Subscription& operator=(Subscription&& o) noexcept {
        Release();
        undo_ = std::move(o.undo_);
        o.undo_ = nullptr;
        return *this;
    }
    ~Subscription() { Release(); }
    void Release() {
        if (undo_) undo_();
        undo_ = nullptr;
    }

private:
    std::function<void()> undo_;
};

}  // namespace engine
