#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/InstalledSystem.h"
#include "engine/core/Object.h"

namespace engine {

class Engine;
class ParticleSystem;

// Advances every active ParticleSystem once a frame, after LateUpdate, whether or not anything is drawn.
class ParticleSimulation : public InstalledSystem<ParticleSimulation> {
public:
    explicit ParticleSimulation(Engine& engine);
    ~ParticleSimulation() override;

    void LateAdvance(float dt) override;
    // A system that starts playing is listed until it has stopped: most systems wait idle for a hit, and
    // a walk of all of them every frame found the few that play.
    void Wake(ParticleSystem& ps);

private:
    struct Listed {
        uint64_t serial;
        Ref<ParticleSystem> system;
    };
    std::vector<Listed> playing_;  // by serial, the order the engine made them in, which Random's draws follow
    std::vector<ParticleSystem*> running_;  // this frame's systems; its room is kept between frames
};

}  // namespace engine
