#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorTargets.h"
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/data/Resources.h"

namespace engine {

// Plays a controller on its object: parameters, one layer of states, transitions with cross-fades, clip values
// written into transforms and component fields, and clip events sent to the object's components.
// Advanced once a frame by the AnimationSystem.
class Animator : public Component {
    REFLECT_TYPE(Animator)

    AssetRef<AnimatorController> controller;
    float speed = 1;
    bool unscaledTime = false;  // plays in real time, through pauses and slow motion (UI)

    // Parameters; an unknown name or a parameter of another type is a warning and changes nothing.
    void SetBool(const std::string& name, bool value);
    void SetFloat(const std::string& name, float value);
    void SetInteger(const std::string& name, int value);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetBool(const std::string& name);
    float GetFloat(const std::string& name);
    int GetInteger(const std::string& name);

    // Jumps to a state at its start, ending any cross-fade.
    void Play(const std::string& stateName);
    // The state being left while a cross-fade runs; empty without a controller.
    std::string GetCurrentStateName();
    std::string GetNextStateName() const;  // empty when no cross-fade runs
    bool IsInTransition() const { return next_.state >= 0; }
    // Time in the current state in lengths of its motion (1.5 = half-way through the second loop).
    float normalizedTime() const { return current_.normalizedTime; }

    // One frame of `dt` seconds (the animation step of the frame).
    void Advance(float dt);

private:
    struct Playback {
        int state = -1;
        float normalizedTime = 0;
        float previousTime = 0;
        bool fresh = true;  // the first advance also covers time 0
    };
    struct Weighted {
        int motion;
        float weight;
    };
    struct PendingEvent {
        const AnimationEvent* event;
    };

    bool Ready();
    int Parameter(const std::string& name, AnimatorParameterType type, bool flagOk);
    void Enter(Playback& p, int state);
    void Step(Playback& p, float dt);
    void BlendWeights(const AnimatorState& st, std::vector<Weighted>& out) const;
    float MotionLength(const AnimatorState& st) const;
    void CollectEvents(const AnimatorState& st, const Playback& p, float from, float to);
    bool ConditionsMet(const AnimatorTransition& t) const;
    bool ExitTimeReached(const AnimatorTransition& t) const;
    void TryTransitions();
    void ListTransitions();
    void StartTransition(const AnimatorTransition& t);
    void Sample(const Playback& p, std::vector<float>& values, std::vector<float>& weights);
    void WriteValues();
    void FireEvents();

    const AnimatorController* active_ = nullptr;
    std::vector<float> params_;
    Playback current_, next_;
    float blendElapsed_ = 0, blendDuration_ = 0;
    AnimatorTargets targets_;
    std::vector<PendingEvent> pending_;
    // For each state, the transitions that may leave it, in the order they are tried: state s's are
    // transitionOrder_[transitionStart_[s]] up to transitionStart_[s + 1].
    std::vector<int> transitionOrder_;
    std::vector<size_t> transitionStart_;
    std::vector<Weighted> weights_;
    std::vector<float> valuesA_, weightsA_, valuesB_, weightsB_;
};

}  // namespace engine
