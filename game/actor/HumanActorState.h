#pragma once

class HumanActorController;

// One phase of a human fighter's behaviour. A fresh object is made for every transition.
class HumanActorState {
public:
    virtual ~HumanActorState() = default;
    virtual void BeginState(HumanActorController* controller) = 0;
    virtual void UpdateState(HumanActorController* controller) = 0;
    virtual void ExitState(HumanActorController* controller) = 0;
};
