#include "engine/render/ParticleSimulation.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

ParticleSimulation::ParticleSimulation(Engine& engine) : InstalledSystem(engine) {
    // Systems that were playing before this one was installed (a list of an earlier one no longer holds).
    for (ParticleSystem* ps : engine.ComponentsOfType<ParticleSystem>())
        if (ps) {
            ps->listed_ = false;
            if (ps->isPlaying()) Wake(*ps);
        }
}

ParticleSimulation::~ParticleSimulation() {
    for (Listed& l : playing_)
        if (ParticleSystem* ps = l.system.get()) ps->listed_ = false;
}

void ParticleSimulation::Wake(ParticleSystem& ps) {
    if (ps.listed_ || ps.serial() == 0) return;  // a component not (or no longer) in the engine is never advanced
    ps.listed_ = true;
    auto at = std::lower_bound(playing_.begin(), playing_.end(), ps.serial(),
                               [](const Listed& l, uint64_t serial) { return l.serial < serial; });
    playing_.insert(at, Listed{ps.serial(), Ref<ParticleSystem>(&ps)});
}

void ParticleSimulation::LateAdvance(float dt) {
    running_.clear();
    size_t kept = 0;
    for (size_t i = 0; i < playing_.size(); ++i) {
        ParticleSystem* ps = playing_[i].system.get();
        if (!ps) continue;  // removed
        if (!ps->isPlaying()) {
            ps->listed_ = false;
            continue;
        }
        if (kept != i) playing_[kept] = std::move(playing_[i]);
        ++kept;
        // What a search of the scene would find: enabled, active, in a loaded scene.
        const GameObject& g = ps->gameObject();
        if (ps->enabled() && g.activeInHierarchy() && g.scene() && g.scene()->isLoaded()) running_.push_back(ps);
    }
    playing_.erase(playing_.begin() + static_cast<long>(kept), playing_.end());
    for (ParticleSystem* ps : running_) ps->Simulate(dt);
}

}  // namespace engine
