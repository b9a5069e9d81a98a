#include "engine/render/ParticleSimulation.h"

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

ParticleSimulation::ParticleSimulation(Engine& engine) : engine_(engine) { engine_.AddSystem(this); }

// The engine may already be gone when a test tears down in another order.
ParticleSimulation::~ParticleSimulation() {
    if (Engine::Exists() && &Engine::Get() == &engine_) engine_.RemoveSystem(this);
}

void ParticleSimulation::LateAdvance(float dt) {
    for (ParticleSystem* ps : engine_.FindObjectsOfType<ParticleSystem>()) ps->Simulate(dt);
}

}  // namespace engine
