#include "engine/anim/AnimationSystem.h"

#include <cassert>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {
AnimationSystem* gAnimationSystem = nullptr;
}  // namespace

AnimationSystem::AnimationSystem(Engine& engine) : engine_(engine) {
    assert(!gAnimationSystem && "one animation system at a time");
    gAnimationSystem = this;
    engine_.AddSystem(this);
}

AnimationSystem::~AnimationSystem() {
    if (Engine::Exists() && &Engine::Get() == &engine_) engine_.RemoveSystem(this);
    gAnimationSystem = nullptr;
}

AnimationSystem& AnimationSystem::Get() {
    assert(gAnimationSystem && "no animation system");
    return *gAnimationSystem;
}

bool AnimationSystem::Exists() { return gAnimationSystem != nullptr; }

void AnimationSystem::AnimatorsAdvance(float dt) {
    // Weak references: an event may deactivate or remove another animator before its turn.
    std::vector<Ref<Animator>> animators;
    for (Animator* a : engine_.FindObjectsOfType<Animator>()) animators.emplace_back(a);
    for (auto& a : animators)
        if (Animator* live = a.get(); live && live->isActiveAndEnabled()) live->Advance(dt);
}

}  // namespace engine
