#pragma once
#include <functional>
#include <utility>
#include <vector>

class ActorController;
class BodyPath;

// Who is dealing the damage being applied right now, so a report can credit the fighter whose weapon or body
// part struck. Strikes open a Scope around BodyPath::TakeDamage; the part reports what it actually lost.
class DamageSource {
public:
    using Listener = std::function<void(ActorController* source, BodyPath* target, int lost)>;

    class Scope {
    public:
        explicit Scope(ActorController* source) : previous_(current_) { current_ = source; }
        ~Scope() { current_ = previous_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ActorController* previous_;
    };

    static ActorController* Current() { return current_; }
    // One listener at a time (the battle runner); an empty function removes it.
    static void SetListener(Listener listener) { listener_ = std::move(listener); }
    // Further listeners (the battle report), called after that one; the id returned removes it.
    static int AddListener(Listener listener) {
        others_.emplace_back(++lastId_, std::move(listener));
        return lastId_;
    }
    static void RemoveListener(int id) {
        std::erase_if(others_, [id](const auto& l) { return l.first == id; });
    }
    static void Report(BodyPath* target, int lost) {
        if (lost <= 0) return;
        ++reports_;
        if (listener_) listener_(current_, target, lost);
        for (size_t i = 0; i < others_.size(); ++i) others_[i].second(current_, target, lost);
    }
    // How many times any part lost health so far: a count that stands still means nobody is being hurt.
    static long Reports() { return reports_; }

private:
    static inline ActorController* current_ = nullptr;
    static inline Listener listener_;
    static inline long reports_ = 0;
    static inline std::vector<std::pair<int, Listener>> others_;
    static inline int lastId_ = 0;
};
