#include "engine/render/ParticleSimulation.h"

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

ParticleSimulation::ParticleSimulation(Engine& engine) : InstalledSystem(engine) {}

void ParticleSimulation::LateAdvance(float dt) {
    for (ParticleSystem* ps : engine_.FindObjectsOfType<ParticleSystem>()) ps->Simulate(dt);
}

}  // namespace engine
