/*
 * Advances the registered tweens once per LateAdvance and drops those that ended or joined a
 * sequence. Tweens made during the pass wait in a second list, which is merged in once the pass is
 * over.
 */
#include "engine/ui/TweenSystem.h"

#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Tween.h"

namespace engine {
TweenSystem::TweenSystem(Engine& engine) : InstalledSystem(engine) {}

void TweenSystem::Add(std::shared_ptr<Tween> tween) {
    // Keeps running_ from growing under the loop, so a tween made by a callback is not advanced in
    // the same frame.
    if (tween) (advancing_ ? added_ : running_).push_back(std::move(tween));
}

void TweenSystem::Kill(const Object& target, bool complete) {
    // A copy: completion callbacks may start new tweens.
    auto all = running_;
    all.insert(all.end(), added_.begin(), added_.end());
    // A nested tween is ended through its sequence, whose Animates searches its items; the whole
    // sequence ends with it.
    for (auto& t : all)
        if (!t->nested() && t->Animates(target)) t->Kill(complete);
}

int TweenSystem::runningCount() const {
    int n = 0;
    for (auto* list : {&running_, &added_})
        for (auto& t : *list) n += (t->isActive() && !t->nested()) ? 1 : 0;
    return n;
}

void TweenSystem::LateAdvance(float dt) {
    advancing_ = true;
    for (size_t i = 0; i < running_.size(); ++i) {
        std::shared_ptr<Tween> t = running_[i];  // a callback may kill or finish it
        if (t->nested()) continue;
        t->Advance(t->unscaledTime() ? Time::unscaledDeltaTime : dt);
    }
    advancing_ = false;
    std::erase_if(running_, [](const std::shared_ptr<Tween>& t) { return t->nested() || !t->isActive(); });
    running_.insert(running_.end(), added_.begin(), added_.end());
    added_.clear();
}

}  // namespace engine
