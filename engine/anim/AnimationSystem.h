#pragma once
#include "engine/core/EngineSystem.h"

namespace engine {

class Engine;

// Advances every active Animator once a frame, after routines and delayed calls.
class AnimationSystem : public EngineSystem {
public:
    explicit AnimationSystem(Engine& engine);
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;
    static AnimationSystem& Get();
    static bool Exists();

    void AnimatorsAdvance(float dt) override;

private:
    Engine& engine_;
};

}  // namespace engine
