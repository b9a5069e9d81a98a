#pragma once
#include <vector>

#include "engine/core/InstalledSystem.h"

namespace engine {

class Engine;
class ParticleSystem;

// Advances every active ParticleSystem once a frame, after LateUpdate, whether or not anything is drawn.
class ParticleSimulation : public InstalledSystem<ParticleSimulation> {
public:
    explicit ParticleSimulation(Engine& engine);

    void LateAdvance(float dt) override;

private:
    std::vector<ParticleSystem*> running_;  // this frame's systems; its room is kept between frames
};

}  // namespace engine
