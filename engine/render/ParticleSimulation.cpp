#include "engine/render/ParticleSimulation.h"

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

ParticleSimulation::ParticleSimulation(Engine& engine) : InstalledSystem(engine) {}

void ParticleSimulation::LateAdvance(float dt) {
    running_.clear();
    // A system with no particles that is not emitting has nothing to advance (most wait for a hit).
    engine_.ForEachObjectOfTypeWhere<ParticleSystem>([](const ParticleSystem& ps) { return ps.isPlaying(); },
                                                     [this](ParticleSystem& ps) { running_.push_back(&ps); });
    for (ParticleSystem* ps : running_) ps->Simulate(dt);
}

}  // namespace engine
