#pragma once
#include "engine/core/InstalledSystem.h"

namespace engine {

class Engine;

// Advances every active Animator once a frame, after routines and delayed calls.
class AnimationSystem : public InstalledSystem<AnimationSystem> {
public:
    explicit AnimationSystem(Engine& engine);

    void AnimatorsAdvance(float dt) override;

private:
};

}  // namespace engine
