#include "engine/render/ParticleSimulation.h"

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

ParticleSimulation::ParticleSimulation(Engine& engine) : InstalledSystem(engine) {}

void ParticleSimulation::LateAdvance(float dt) {
    running_.clear();
    engine_.ForEachObjectOfType<ParticleSystem>([this](ParticleSystem& ps) { running_.push_back(&ps); });
    for (ParticleSystem* ps : running_) ps->Simulate(dt);
}

}  // namespace engine
