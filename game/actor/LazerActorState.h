#pragma once

class LazerActorController;

// One state of a beam-firing fighter; a new object per transition, one alive at a time.
class LazerActorState {
public:
    enum class Kind { Waiting, Locomotion, Attack };
    virtual ~LazerActorState() = default;
    virtual Kind kind() const = 0;
    virtual void BeginState(LazerActorController*) {}
    virtual void UpdateState(LazerActorController*) {}
    virtual void ExitState(LazerActorController*) {}
};
