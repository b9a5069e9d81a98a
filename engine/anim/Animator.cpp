/*
 * Plays an animator controller's state machine on one object. Callers set named parameters, and
 * each Advance moves the current state, and during a transition the next one, forward in time,
 * tests for a new transition, writes the blended track values and fires the events it passed.
 * Ready binds to the controller on demand, so entry points that need a state call it first.
 * weights_ is scratch shared by the steps: BlendWeights must fill it for a state before
 * MotionLength, CollectEvents or Sample use it for that state.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

REFLECT(Animator, Component) {
    t.Field("controller", &Animator::controller);
    t.Field("speed", &Animator::speed);
    t.Field("unscaledTime", &Animator::unscaledTime);
    // These methods each take one string, so a clip event with a string argument can call them on
    // the animator's own object.
    t.Method("Play", &Animator::Play);
    t.Method("SetTrigger", &Animator::SetTrigger);
    t.Method("ResetTrigger", &Animator::ResetTrigger);
}

using Type = AnimatorParameterType;
using Mode = AnimatorConditionMode;

// Parameters and state start afresh whenever the controller is first seen or replaced.
bool Animator::Ready() {
    const AnimatorController* c = controller.get();
    // A cheap pointer comparison on most calls; with no controller both are null and the result is
    // false.
    if (c == active_) return active_ != nullptr;
    active_ = c;
    targets_.Reset(c);
    params_.clear();
    current_ = next_ = Playback{};
    if (!c) return false;
    for (auto& p : c->parameters) params_.push_back(p.defaultValue);
    ListTransitions();
    Enter(current_, c->defaultState);
    return true;
}

int Animator::Parameter(const std::string& name, Type type, bool flagOk) {
    if (!Ready()) return -1;
    int i = active_->FindParameter(name);
    // A missing parameter borrows the requested type here, so the index test below is what rejects
    // it.
    Type actual = i >= 0 ? active_->parameters[static_cast<size_t>(i)].type : type;
    bool fits = actual == type || (flagOk && (actual == Type::Bool || actual == Type::Trigger));
    if (i < 0 || !fits) {
        Log::Warning("animator on " + gameObject().name + ": " + active_->name +
                     (i < 0 ? " has no parameter named " : " has another type of parameter named ") + name);
        return -1;
    }
    return i;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (int i = Parameter(name, Type::Bool, false); i >= 0) params_[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (int i = Parameter(name, Type::Float, false); i >= 0) params_[static_cast<size_t>(i)] = value;
}
void Animator::SetInteger(const std::string& name, int value) {
    // All parameter types share one float array, so integers stay exact only up to 16777216 in
    // size.
    if (int i = Parameter(name, Type::Int, false); i >= 0) params_[static_cast<size_t>(i)] = static_cast<float>(value);
}
void Animator::SetTrigger(const std::string& name) {
    // The trigger stays set until a transition that has it among its conditions starts, or
    // ResetTrigger clears it.
    if (int i = Parameter(name, Type::Trigger, false); i >= 0) params_[static_cast<size_t>(i)] = 1;
}
void Animator::ResetTrigger(const std::string& name) {
    if (int i = Parameter(name, Type::Trigger, false); i >= 0) params_[static_cast<size_t>(i)] = 0;
}
bool Animator::GetBool(const std::string& name) {
    // The flag lets a trigger be read as a bool; setters are strict about the type.
    int i = Parameter(name, Type::Bool, true);
    return i >= 0 && params_[static_cast<size_t>(i)] != 0;
}
float Animator::GetFloat(const std::string& name) {
    int i = Parameter(name, Type::Float, false);
    return i >= 0 ? params_[static_cast<size_t>(i)] : 0.0f;
}
int Animator::GetInteger(const std::string& name) {
    int i = Parameter(name, Type::Int, false);
    return i >= 0 ? static_cast<int>(params_[static_cast<size_t>(i)]) : 0;
}

void Animator::Play(const std::string& stateName) {
    if (!Ready()) return;
    int s = active_->FindState(stateName);
    if (s < 0) {
        Log::Warning("animator on " + gameObject().name + ": " + active_->name + " has no state named " + stateName);
        return;
    }
    // Drops any transition under way, so the named state starts at once from time 0, even if it
    // was already playing.
    next_ = Playback{};
    Enter(current_, s);
}

std::string Animator::GetCurrentStateName() {
    return Ready() ? active_->states[static_cast<size_t>(current_.state)].name : std::string();
}

std::string Animator::GetNextStateName() const {
    return active_ && next_.state >= 0 ? active_->states[static_cast<size_t>(next_.state)].name : std::string();
}

// Marks the playback as fresh, so that its first Step also collects events at time 0.
void Animator::Enter(Playback& p, int state) { p = Playback{state, 0, 0, true}; }

void Animator::Advance(float dt) {
    if (!Ready()) return;
    pending_.clear();
    float step = dt * speed;
    Step(current_, step);
    if (IsInTransition()) {
        Step(next_, step);
        // The blend runs on time scaled by the animator's speed, but not by either state's own
        // speed.
        blendElapsed_ += step;
        if (blendElapsed_ >= blendDuration_) {
            // The incoming state keeps the progress it made during the blend and does not restart.
            current_ = next_;
            next_ = Playback{};
        }
    }
    // Nothing is tested during a blend, so conditions cannot interrupt one. When a blend ends in
    // this call, the new state's transitions are tested straight away.
    if (!IsInTransition()) TryTransitions();
    WriteValues();
    // Comes after the values are written, so event receivers see this frame's pose.
    FireEvents();
}

// Picks one motion, or two neighbours whose weights add up to 1. Thresholds must ascend: with 0, 1
// and 3, a value of 2 gives motions 1 and 2 half each, and values outside the range use the end
// motion alone.
void Animator::BlendWeights(const AnimatorState& st, std::vector<Weighted>& out) const {
    out.clear();
    const auto& m = st.motions;
    float v = st.blendParameter >= 0 ? params_[static_cast<size_t>(st.blendParameter)] : 0.0f;
    if (m.size() == 1 || v <= m.front().threshold) {
        out.push_back({0, 1});
    } else if (v >= m.back().threshold) {
        out.push_back({static_cast<int>(m.size()) - 1, 1});
    } else {
        size_t i = 0;
        while (v >= m[i + 1].threshold) ++i;
        float f = (v - m[i].threshold) / (m[i + 1].threshold - m[i].threshold);
        out.push_back({static_cast<int>(i), 1 - f});
        out.push_back({static_cast<int>(i) + 1, f});
    }
}

float Animator::MotionLength(const AnimatorState& st) const {
    float length = 0;
    // A weighted average: clips of 1 and 2 seconds at half weight each last 1.5 seconds.
    for (auto& w : weights_) length += w.weight * st.motions[static_cast<size_t>(w.motion)].clip->length;
    return length;
}

void Animator::Step(Playback& p, float dt) {
    const AnimatorState& st = active_->states[static_cast<size_t>(p.state)];
    BlendWeights(st, weights_);
    p.previousTime = p.normalizedTime;
    // Normalised time grows by 1 per pass and is not wrapped, so 2.25 is a quarter into the third
    // pass. Sharing it keeps blended clips of different lengths in phase.
    p.normalizedTime += dt * st.speed / MotionLength(st);
    CollectEvents(st, p, p.previousTime, p.normalizedTime);
    p.fresh = false;
}

// Events of the heaviest clip whose time lies in the pass from `from` to `to` (normalised), once per loop.
void Animator::CollectEvents(const AnimatorState& st, const Playback& p, float from, float to) {
    // On a tie the first motion, the one with the lower threshold, supplies the events.
    auto heaviest = std::max_element(weights_.begin(), weights_.end(),
                                     [](const Weighted& a, const Weighted& b) { return a.weight < b.weight; });
    const AnimationClip& clip = *st.motions[static_cast<size_t>(heaviest->motion)].clip;
    if (clip.events.empty() || to < from) return;
    float a = from * clip.length, b = to * clip.length;
    // A step may cross loop ends. With length 2 and a pass from 0.9 to 1.1, a is 1.8 and b is 2.2,
    // so cycles 0 and 1 are searched and an event at 0.1 fires at 2.1.
    long first = clip.loop ? static_cast<long>(std::floor(a / clip.length)) : 0;
    long last = clip.loop ? static_cast<long>(std::floor(b / clip.length)) : 0;
    for (long cycle = first; cycle <= last; ++cycle)
        for (const AnimationEvent& e : clip.events) {
            float at = e.time + static_cast<float>(cycle) * clip.length;
            // The start is excluded and the end included, so an event exactly on the border of two
            // steps fires once.
            if ((at > a || (p.fresh && at >= a)) && at <= b) pending_.push_back({&e});
        }
}

bool Animator::ConditionsMet(const AnimatorTransition& t) const {
    for (auto& c : t.conditions) {
        float v = params_[static_cast<size_t>(c.parameter)];
        bool ok = false;
        switch (c.mode) {
            case Mode::If: ok = v != 0; break;
            case Mode::IfNot: ok = v == 0; break;
            case Mode::Greater: ok = v > c.threshold; break;
            case Mode::Less: ok = v < c.threshold; break;
            // Integer parameters hold whole numbers, so the threshold is rounded before an exact
            // comparison.
            case Mode::Equals: ok = v == std::round(c.threshold); break;
            case Mode::NotEqual: ok = v != std::round(c.threshold); break;
        }
        if (!ok) return false;
    }
    return true;
}

// An exit time below 1 in a looping state opens again at the same point of every loop.
bool Animator::ExitTimeReached(const AnimatorTransition& t) const {
    if (!t.hasExitTime) return true;
    float now = current_.normalizedTime, before = current_.previousTime;
    // From 1 upwards the exit time counts whole passes since entry, so 2.5 waits two and a half.
    if (t.exitTime >= 1 || !active_->states[static_cast<size_t>(current_.state)].loops()) return now >= t.exitTime;
    // The second test catches a step that jumps the exit point and the loop end together: exit
    // 0.9, from 0.85 to 1.05, leaves a fraction of 0.05, but floor(0.15) = 0 exceeds floor(-0.05)
    // = -1.
    return now - std::floor(now) >= t.exitTime || std::floor(now - t.exitTime) > std::floor(before - t.exitTime);
}

// Which transitions may leave a state depends on the controller alone.
void Animator::ListTransitions() {
    transitionOrder_.clear();
    // State s owns the entries from transitionStart_[s] up to transitionStart_[s + 1]; the leading
    // 0 plus one end per state makes that valid for the last state too.
    transitionStart_.assign(1, 0);
    const auto& all = active_->transitions;
    for (size_t s = 0; s < active_->states.size(); ++s) {
        int state = static_cast<int>(s);
        for (size_t i = 0; i < all.size(); ++i) {
            const AnimatorTransition& t = all[i];
            // A negative from applies to every state.
            if (t.from >= 0 && t.from != state) continue;
            if (t.from < 0 && t.to == state && !t.canTransitionToSelf) continue;
            transitionOrder_.push_back(static_cast<int>(i));
        }
        transitionStart_.push_back(transitionOrder_.size());
    }
}

void Animator::TryTransitions() {
    auto s = static_cast<size_t>(current_.state);
    // The controller's order is the priority: the first transition that passes wins, and at most
    // one starts per Advance.
    for (size_t k = transitionStart_[s]; k < transitionStart_[s + 1]; ++k) {
        const AnimatorTransition& t = active_->transitions[static_cast<size_t>(transitionOrder_[k])];
        if (ExitTimeReached(t) && ConditionsMet(t)) {
            StartTransition(t);
            return;
        }
    }
}

void Animator::StartTransition(const AnimatorTransition& t) {
    for (auto& c : t.conditions)
        if (active_->parameters[static_cast<size_t>(c.parameter)].type == Type::Trigger)
            params_[static_cast<size_t>(c.parameter)] = 0;
    // An instant cut also keeps a zero duration out of the division in WriteValues.
    if (t.duration <= 0) {
        Enter(current_, t.to);
        return;
    }
    Enter(next_, t.to);
    blendElapsed_ = 0;
    blendDuration_ = t.duration;
}

// Leaves weighted sums and total weights per binding; WriteValues does the division.
void Animator::Sample(const Playback& p, std::vector<float>& values, std::vector<float>& weights) {
    values.assign(active_->bindings.size(), 0.0f);
    weights.assign(active_->bindings.size(), 0.0f);
    const AnimatorState& st = active_->states[static_cast<size_t>(p.state)];
    // Computed again because weights_ may still describe the other playback.
    BlendWeights(st, weights_);
    for (auto& w : weights_) {
        const AnimatorMotion& m = st.motions[static_cast<size_t>(w.motion)];
        float time = m.clip->ClipTime(p.normalizedTime * m.clip->length);
        for (size_t i = 0; i < m.clip->tracks.size(); ++i) {
            auto b = static_cast<size_t>(m.trackBinding[i]);
            values[b] += w.weight * m.clip->tracks[i].Evaluate(time);
            weights[b] += w.weight;
        }
    }
}

// Cross-fades between the two states where both animate a binding; a binding only one animates takes its value.
void Animator::WriteValues() {
    Sample(current_, valuesA_, weightsA_);
    bool blending = IsInTransition();
    if (blending) Sample(next_, valuesB_, weightsB_);
    float f = blending ? std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f) : 0.0f;
    for (size_t b = 0; b < valuesA_.size(); ++b) {
        bool hasA = weightsA_[b] > 0, hasB = blending && weightsB_[b] > 0;
        // A binding neither state animates is not written.
        if (!hasA && !hasB) continue;
        // Dividing restores full strength when only some blended motions have the track: value 10
        // at weight 0.3 sums to 3, and 3 / 0.3 is 10 again.
        float a = hasA ? valuesA_[b] / weightsA_[b] : 0.0f;
        float n = hasB ? valuesB_[b] / weightsB_[b] : 0.0f;
        float v = hasA && hasB ? a + (n - a) * f : (hasA ? a : n);
        targets_.Write(gameObject(), static_cast<int>(b), v);
    }
}

// Every component of this object that has the event's method receives it; the others are passed over.
void Animator::FireEvents() {
    std::vector<PendingEvent> events;
    // Taken into a local list first, so calls made by the receivers can touch pending_ without
    // disturbing this loop.
    events.swap(pending_);
    std::vector<Ref<Component>> receivers;
    for (const PendingEvent& p : events) {
        receivers.clear();
        // Weak references are gathered before any call, because a receiver may remove components
        // while the events are being delivered.
        for (auto& c : gameObject().components()) receivers.emplace_back(c.get());
        for (auto& r : receivers)
            if (Component* c = r.get(); c && c->GetType().FindMethod(p.event->method))
                Engine::CallMethod(*c, p.event->method, p.event->arg);
    }
}

}  // namespace engine
