#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"

namespace engine {

// Soft round particles emitted from the object's origin and simulated in world space. Every setting is a
// content field, so blood, sparks, smoke and flame are templates. Emission draws on the engine's one
// seeded Random, so a run with the same seed shows the same particles.
class ParticleSystem : public Drawable {
    REFLECT_TYPE(ParticleSystem)

    // Emission.
    bool playOnAwake = true;
    bool looping = false;    // emit until Stop(); otherwise for `duration` seconds after Play()
    float duration = 1;
    float rateOverTime = 0;  // particles per second while emitting
    int burstCount = 0;      // emitted at once by Play()
    int maxParticles = 500;
    // Each particle, drawn at random between the two ends of each range.
    float lifetimeMin = 1, lifetimeMax = 1;
    float speedMin = 1, speedMax = 1;
    float direction = 90;  // degrees in the object's space; mirrored and turned with it
    float spread = 30;     // full width of the cone of directions, degrees
    Vec2 gravity{};        // world units per second squared
    // Over each particle's life, from start to end.
    Color startColor{};
    Color endColor{1, 1, 1, 0};
    float startSize = 0.2f, endSize = 0.2f;  // world units across

    void Play();          // starts emitting (with the burst)
    void Stop();          // stops emitting; live particles play out
    void Clear();         // removes live particles
    void Emit(int count);
    bool isEmitting() const { return emitting_; }
    // Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    // Advances the particles by `dt` seconds (the engine's late-advance step).
    void Simulate(float dt);

    void Awake() override;
    void DrawTo(DrawContext& ctx) const override;

private:
    friend class ParticleSimulation;
    void Listen();  // on the simulation's list while playing
    struct Particle {
        Vec2 position, velocity;
        float age = 0, lifetime = 1;
    };
    std::vector<Particle> particles_;
    bool emitting_ = false;
    float elapsed_ = 0;
    float emitDebt_ = 0;  // fractional particles owed by the rate
    bool listed_ = false;  // on the simulation's list of playing systems
};

}  // namespace engine
