#include "engine/anim/AnimationSystem.h"

#include <cassert>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {
AnimationSystem::AnimationSystem(Engine& engine) : InstalledSystem(engine) {}

void AnimationSystem::AnimatorsAdvance(float dt) {
    // Weak references: an event may deactivate or remove another animator before its turn.
    running_.clear();
    engine_.ForEachObjectOfType<Animator>([this](Animator& a) { running_.emplace_back(&a); });
    for (auto& a : running_)
        if (Animator* live = a.get(); live && live->isActiveAndEnabled())
            live->Advance(live->unscaledTime ? Time::unscaledDeltaTime : dt);
    running_.clear();
}

}  // namespace engine
