#pragma once
#include "engine/core/EngineSystem.h"

namespace engine {

class Engine;

// Advances every active ParticleSystem once a frame, after LateUpdate, whether or not anything is drawn.
class ParticleSimulation : public EngineSystem {
public:
    explicit ParticleSimulation(Engine& engine);
    ~ParticleSimulation() override;
    ParticleSimulation(const ParticleSimulation&) = delete;
    ParticleSimulation& operator=(const ParticleSimulation&) = delete;

    void LateAdvance(float dt) override;

private:
    Engine& engine_;
};

}  // namespace engine
