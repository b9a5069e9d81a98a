/*
 * Moves tweens through time and turns each step into a Render call from one local time to another.
 * Advance handles starting, looping and finishing for tweens the system runs, while a Sequence
 * drives its own items through SeekWithin and so decides their time itself. Either way the first
 * render happens before any time passes, which is when a ScaleTween captures its starting scale.
 * Once finished or killed, a tween ignores further calls to advance, seek or kill it.
 */
#include "engine/ui/Tween.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenSystem.h"

namespace engine {

float EaseValue(Ease ease, float t) {
    t = Clamp(t, 0, 1);
    constexpr float kBack = 1.70158f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        // Both halves give 0.5 at t = 0.5, so the curve has no jump there.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
        case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        // Four arcs of one parabola, each shifted to start where the last ended. Since d * d
        // equals n, the first reaches 1 at t = 1 / d; the second dips to 0.75 and returns to 1 at
        // 2 / d.
        case Ease::OutBounce: {
            constexpr float n = 7.5625f, d = 2.75f;
            if (t < 1 / d) return n * t * t;
            if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
            if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
            t -= 2.625f / d;
            return n * t * t + 0.984375f;
        }
    }
    return t;
}

// ---- Tween -------------------------------------------------------------------------------------------

Tween& Tween::SetLoops(int loops, LoopType type) {
    // Any negative count means forever, and 0 still plays once.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return *this;
}

float Tween::totalDuration() const {
    // A tween of no length plays once even when set to loop forever, matching Advance.
    if (loops_ < 0 && duration_ > 0) return -1;
    return duration_ * static_cast<float>(duration_ > 0 ? loops_ : 1);
}

void Tween::AddToSystem() {
    if (TweenSystem::Exists())
        TweenSystem::Get().Add(shared_from_this());
    else
        Log::Warning("a tween was made with no TweenSystem installed; it will not run");
}

float Tween::LocalTime(float t) const {
    // Odd plays run backwards under Yoyo: with a duration of 2, time 0.5 of play 1 shows local
    // time 1.5.
    bool backwards = loopType_ == LoopType::Yoyo && play_ % 2 == 1;
    return backwards ? duration_ - t : t;
}

bool Tween::Advance(float dt) {
    if (!isActive()) return false;
    if (!TargetsAlive()) {
        killed_ = true;
        return false;
    }
    if (!started_) {
        started_ = true;
        Render(0, 0, true);
    }
    // A play of no length cannot loop: it would never use up any time.
    int plays = duration_ > 0 ? loops_ : 1;
    // Spends dt across as many plays as it covers. With a duration of 1, three loops and dt 2.5,
    // the steps are 1, 1 and 0.5, leaving play 2 halfway through.
    while (!killed_) {
        float before = time_;
        float step = std::min(std::max(dt, 0.0f), duration_ - time_);
        time_ += step;
        dt -= step;
        if (time_ > before) Render(LocalTime(before), LocalTime(time_), false);
        // Render can run callbacks that kill this tween, so check before finishing or looping.
        if (killed_ || time_ < duration_) break;
        if (plays >= 0 && play_ + 1 >= plays) {
            Finish();
            break;
        }
        ++play_;
        time_ = 0;
        // Restart must jump back and run the events at time 0 again. Yoyo turns round where it
        // stands, so a callback at the turning point runs once, not twice.
        if (loopType_ == LoopType::Restart) {
            Rewind();
            Render(0, 0, true);
        }
        if (dt <= 0) break;
    }
    return isActive();
}

void Tween::Finish() {
    // Set before the callback, so a Kill from inside it returns at once instead of completing
    // twice.
    finished_ = true;
    if (onComplete_) {
        auto fn = onComplete_;  // the callback may drop the last other reference
        fn();
    }
}

void Tween::Kill(bool complete) {
    if (!isActive()) return;
    if (complete && TargetsAlive()) {
        if (!started_) {
            started_ = true;
            Render(0, 0, true);
        }
        // The end of the last play; a tween that plays forever ends where its current play ends.
        bool endsBackwards = loopType_ == LoopType::Yoyo && (loops_ < 0 ? play_ % 2 == 1 : (loops_ - 1) % 2 == 1);
        // Goes straight from the current local time to the final one; callbacks in whole plays
        // skipped this way do not run.
        Render(LocalTime(time_), endsBackwards ? 0 : duration_, false);
        Finish();
        return;
    }
    killed_ = true;
}

// Does not call Finish, so a nested tween stays active at its end and can be sought backwards when
// the sequence turns round.
void Tween::SeekWithin(float t) {
    if (!isActive()) return;
    if (!started_) {
        started_ = true;
        Render(0, 0, true);
    }
    if (t == time_) return;
    float from = time_;
    time_ = t;
    Render(from, t, false);
}

// ---- ScaleTween --------------------------------------------------------------------------------------

ScaleTween::ScaleTween(Transform& target, Vec3 to, float seconds) : Tween(seconds), target_(&target), to_(to) {}

bool ScaleTween::Animates(const Object& o) const {
    const Object* t = target_.get();
    return t && t == &o;
}

void ScaleTween::Render(float, float to, bool) {
    Transform* t = target_.get();
    if (!t) return;
    // Captured on the first render rather than at construction, so a second scale in a sequence
    // starts from where the first left off. Later plays reuse the captured value.
    if (!captured_) {
        from_ = t->localScale();
        captured_ = true;
    }
    // With no length there is nothing to divide by, so the target scale shows at once.
    float k = EaseValue(ease(), duration_ > 0 ? to / duration_ : 1);
    t->SetLocalScale(from_ + (to_ - from_) * k);
}

std::shared_ptr<ScaleTween> ScaleTo(Transform& target, Vec3 scale, float seconds, Ease ease) {
    auto t = std::make_shared<ScaleTween>(target, scale, seconds);
    t->SetEase(ease);
    t->AddToSystem();
    return t;
}

// ---- Sequence ----------------------------------------------------------------------------------------

std::shared_ptr<Sequence> Sequence::Create() {
    auto s = std::make_shared<Sequence>();
    // shared_from_this needs an owning shared pointer, so registration has to follow make_shared
    // and cannot move into the constructor.
    s->AddToSystem();
    return s;
}

Sequence& Sequence::Append(const std::shared_ptr<Tween>& tween) {
    if (!tween || tween.get() == this || tween->nested_ || tween->started_ || !tween->isActive()) {
        Log::Warning("Sequence::Append: a tween that has started or belongs to a sequence cannot be appended");
        return *this;
    }
    tween->nested_ = true;  // the system drops it and leaves it to this sequence
    // The current length is the item's start, so push before extending it. After a 0.5 second
    // tween and a 0.25 second interval, a callback starts at 0.75.
    items_.push_back({duration_, tween, {}});
    duration_ += tween->duration_;
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    duration_ += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    items_.push_back({duration_, nullptr, std::move(fn)});
    return *this;
}

Sequence& Sequence::SetLink(const Object& owner) {
    // Holding the lifetime record, not the owner, lets TargetsAlive read its flag after the owner
    // is gone.
    links_.push_back(owner.lifetime());
    return *this;
}

bool Sequence::TargetsAlive() const {
    for (auto& l : links_)
        if (!l->alive) return false;
    for (auto& i : items_)
        if (i.tween && !i.tween->TargetsAlive()) return false;
    return true;
}

bool Sequence::Animates(const Object& o) const {
    for (auto& i : items_)
        if (i.tween && i.tween->Animates(o)) return true;
    return false;
}

void Sequence::Render(float from, float to, bool fromIncluded) {
    bool forward = to >= from;
    size_t n = items_.size();
    // Items run in reverse order when time goes backwards. A callback may kill the sequence, which
    // stops the rest.
    for (size_t k = 0; k < n && isActive(); ++k) {
        const Item& item = items_[forward ? k : n - 1 - k];
        if (!item.tween) {
            float at = item.start;
            // The starting edge is left out and the ending edge counted, so steps 0.5 to 1 and 1
            // to 1.5 run a callback at 1 only once. fromIncluded covers one placed exactly where a
            // play begins.
            bool crossed = forward ? (from < at && at <= to) : (to <= at && at < from);
            if (crossed || (fromIncluded && at == from)) item.callback();
            continue;
        }
        float end = item.start + item.tween->duration_;
        // A tween that ended within this step is still touched, and the clamp puts it exactly on
        // its end: for a tween over 0 to 1, a step from 0.9 to 1.2 seeks to 1. Going backwards,
        // tweens that never started have nothing to undo.
        bool touched = forward ? (item.start <= to && end >= from) : (item.start <= from && end >= to && item.tween->started_);
        if (touched) item.tween->SeekWithin(Clamp(to - item.start, 0, item.tween->duration_));
    }
}

void Sequence::Rewind() {
    // Last first, so the first tween of a transform leaves its starting value.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        Tween* t = it->tween.get();
        if (!t || !t->started_) continue;
        t->Rewind();
        t->time_ = 0;
        // Clearing this makes the next seek render the first frame again, including callbacks at
        // time 0 of a nested sequence.
        t->started_ = false;
    }
}

}  // namespace engine
