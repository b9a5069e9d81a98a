#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;
class ScaleTween;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InBack, OutBack, OutBounce };
// Eased progress for t in 0..1 (Back overshoots on the way).
float EaseValue(Ease ease, float t);

enum class LoopType { Restart, Yoyo };

// A timed change, advanced by the TweenSystem once a frame after LateUpdate. Held by shared pointer: the
// system keeps it while it runs, so a caller may drop its copy. It ends quietly, without its completion
// callback, once an object it animates is destroyed.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease e) { ease_ = e; return *this; }
    // Number of plays; -1 plays forever. Ignored inside a sequence (loop the sequence instead).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Real time instead of game time, so the speed button and a paused game do not change it.
    Tween& SetUnscaledTime(bool on = true) { unscaled_ = on; return *this; }
    Tween& OnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); return *this; }
    // Stops it; with `complete` it first jumps to its end and runs its completion callback.
    void Kill(bool complete = false);

    bool isActive() const { return !killed_ && !finished_; }
    bool isComplete() const { return finished_; }
    bool unscaledTime() const { return unscaled_; }
    float duration() const { return duration_; }  // one play
    // Plays forever, or the total time of every play.
    float totalDuration() const;
    bool nested() const { return nested_; }

    // Moves it on by `dt` seconds; false once it has ended (finished, killed or lost its target).
    bool Advance(float dt);
    // Whether every object it animates is still there.
    virtual bool TargetsAlive() const = 0;
    // Whether it animates this object (for killing the tweens of one object).
    virtual bool Animates(const Object& target) const = 0;

protected:
    explicit Tween(float duration) : duration_(duration < 0 ? 0 : duration) {}
    // Shows the play's state going from local time `from` to `to` (either direction, 0..duration).
    // `fromIncluded` is set when a play begins at `from`, so events placed exactly there run too.
    virtual void Render(float from, float to, bool fromIncluded) = 0;
    // Puts a restarting play back to its first frame without running events.
    virtual void Rewind() { Render(duration_, 0, false); }
    Ease ease() const { return ease_; }
    void AddToSystem();

    float duration_;

private:
    friend class Sequence;
    friend std::shared_ptr<ScaleTween> ScaleTo(Transform&, Vec3, float, Ease);
    float LocalTime(float t) const;  // applies yoyo to a time within the current play
    void Finish();
    // Inside a sequence: jumps to `t` in 0..duration, with events crossed on the way.
    void SeekWithin(float t);

    Ease ease_ = Ease::Linear;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool unscaled_ = false;
    bool nested_ = false;
    bool started_ = false;
    bool finished_ = false;
    bool killed_ = false;
    int play_ = 0;     // current play, 0-based
    float time_ = 0;   // time within the current play, before yoyo
    std::function<void()> onComplete_;
};

// Scales a transform from its scale when the tween starts to a target scale.
class ScaleTween : public Tween {
public:
    ScaleTween(Transform& target, Vec3 to, float seconds);
    bool TargetsAlive() const override { return static_cast<bool>(target_); }
    bool Animates(const Object& o) const override;

protected:
    void Render(float from, float to, bool fromIncluded) override;

private:
    Ref<Transform> target_;
    Vec3 from_{};
    Vec3 to_;
    bool captured_ = false;
};

// Tweens, pauses and callbacks one after another, as one tween (loops, time, completion).
// A sequence ends quietly when any tween in it loses its target, and with a linked object that goes.
class Sequence : public Tween {
public:
    // A new, running sequence; it starts with the next advance.
    static std::shared_ptr<Sequence> Create();
    Sequence() : Tween(0) {}

    // The tween plays after everything already appended; it leaves the system and plays as part of this.
    // A tween that has started, or already belongs to a sequence, is refused with a warning.
    Sequence& Append(const std::shared_ptr<Tween>& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    // Ends this sequence quietly when `owner` goes (callbacks that reach into a destroyed object).
    Sequence& SetLink(const Object& owner);

    bool TargetsAlive() const override;
    bool Animates(const Object& o) const override;

protected:
    void Render(float from, float to, bool fromIncluded) override;
    void Rewind() override;

private:
    struct Item {
        float start;
        std::shared_ptr<Tween> tween;  // or a callback at `start`
        std::function<void()> callback;
    };
    std::vector<Item> items_;
    std::vector<std::shared_ptr<Lifetime>> links_;
};

// Scales `target` to `scale` over `seconds`; runs at once (starting from its scale at the next advance).
std::shared_ptr<ScaleTween> ScaleTo(Transform& target, Vec3 scale, float seconds, Ease ease = Ease::OutQuad);

}  // namespace engine
