#pragma once
#include <functional>

class ActorController;

// Counts what fighters launch and land, for a battle's report: every projectile or beam a fighter's weapon
// fires, and every one of those that hurt an enemy part. The shooter may be gone by the time its shot lands.
class ShotReport {
public:
    enum class Kind { Shot, Hit };
    using Listener = std::function<void(ActorController* shooter, Kind kind)>;

    // One listener at a time (the battle runner); an empty function removes it.
    static void SetListener(Listener listener) { listener_ = std::move(listener); }
    static void Shot(ActorController* shooter) { Tell(shooter, Kind::Shot); }
    static void Hit(ActorController* shooter) { Tell(shooter, Kind::Hit); }

private:
    static void Tell(ActorController* shooter, Kind kind) {
        if (listener_ && shooter) listener_(shooter, kind);
    }
    static inline Listener listener_;
};
