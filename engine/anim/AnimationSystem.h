#pragma once
#include <vector>

#include "engine/core/InstalledSystem.h"
#include "engine/core/Object.h"

namespace engine {

class Engine;
class Animator;

// Advances every active Animator once a frame, after routines and delayed calls.
class AnimationSystem : public InstalledSystem<AnimationSystem> {
public:
    explicit AnimationSystem(Engine& engine);

    void AnimatorsAdvance(float dt) override;

private:
    std::vector<Ref<Animator>> running_;  // this frame's animators; its room is kept between frames
};

}  // namespace engine
