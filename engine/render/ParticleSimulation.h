#pragma once
#include "engine/core/InstalledSystem.h"

namespace engine {

class Engine;

// Advances every active ParticleSystem once a frame, after LateUpdate, whether or not anything is drawn.
class ParticleSimulation : public InstalledSystem<ParticleSimulation> {
public:
    explicit ParticleSimulation(Engine& engine);

    void LateAdvance(float dt) override;
};

}  // namespace engine
