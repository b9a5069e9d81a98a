/*
 * Emits particles, ages them and draws them as coloured discs. The burst in Play, the rate in
 * Simulate and direct calls share Emit, which appends to particles_; Simulate drops the spent
 * ones, and DrawTo turns the rest into discs without changing them. Starting to play or gaining
 * particles asks for a place on the simulation's list through Listen. Stop ends only the emission,
 * so live particles keep ageing.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/ParticleSimulation.h"

namespace engine {

REFLECT(ParticleSystem, Drawable) {
    t.Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("looping", &ParticleSystem::looping)
        .Field("duration", &ParticleSystem::duration)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("lifetimeMin", &ParticleSystem::lifetimeMin)
        .Field("lifetimeMax", &ParticleSystem::lifetimeMax)
        .Field("speedMin", &ParticleSystem::speedMin)
        .Field("speedMax", &ParticleSystem::speedMax)
        .Field("direction", &ParticleSystem::direction)
        .Field("spread", &ParticleSystem::spread)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSize", &ParticleSystem::endSize);
    t.Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Clear", &ParticleSystem::Clear)
        .Method("Emit", &ParticleSystem::Emit);
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    emitting_ = true;
    elapsed_ = 0;
    emitDebt_ = 0;
    Listen();
    Emit(burstCount);
}

void ParticleSystem::Listen() {
    // Does nothing when already listed or when no simulation exists, so Play and Emit can both
    // call it.
    if (!listed_ && ParticleSimulation::Exists()) ParticleSimulation::Get().Wake(*this);
}

void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    const Mat23& m = transform().localToWorld();
    Vec2 origin = m.Apply({0, 0});
    // A zero or negative count adds nothing, and the limit cuts the rest: with 498 alive and
    // maxParticles 500, Emit(5) adds two.
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) {
        Particle p;
        // The floor keeps lifetime above zero, since DrawTo divides by it. Lifetime, speed and
        // angle are drawn in this order; swapping them changes what a seed shows.
        p.lifetime = std::max(Random::Value(lifetimeMin, lifetimeMax), 1e-3f);
        float speed = Random::Value(speedMin, speedMax);
        float angle = (direction + Random::Value(-spread * 0.5f, spread * 0.5f)) * kDeg2Rad;
        // Through the object's matrix, so a mirrored fighter sprays the other way.
        Vec2 dir = m.ApplyVector({std::cos(angle), std::sin(angle)}).Normalized();
        p.position = origin;
        p.velocity = dir * speed;
        particles_.push_back(p);
    }
    if (!particles_.empty()) Listen();
}

void ParticleSystem::Simulate(float dt) {
    // One pass: the living move up over the spent ones, keeping their order.
    Vec2 pull = gravity * dt;
    size_t kept = 0;
    for (Particle& p : particles_) {
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += pull;
        p.position += p.velocity * dt;
        // kept never passes the particle being read, so no unread one is overwritten.
        particles_[kept++] = p;
    }
    particles_.resize(kept);
    if (!emitting_) return;
    elapsed_ += dt;
    emitDebt_ += rateOverTime * dt;
    // Whole particles are emitted and the fraction waits: at rate 10 and dt 0.25 the debt is 2.5,
    // so two go out and 0.5 stays; the next step reaches 3 and emits three.
    int due = static_cast<int>(std::floor(emitDebt_));
    emitDebt_ -= static_cast<float>(due);
    // New particles come after the ageing pass, so they first age and move in the next step.
    Emit(due);
    if (!looping && elapsed_ >= duration) emitting_ = false;
}

void ParticleSystem::DrawTo(DrawContext& ctx) const {
    std::vector<DrawContext::Disc> discs;
    discs.reserve(particles_.size());
    for (const Particle& p : particles_) {
        float t = Clamp(p.age / p.lifetime, 0, 1);
        Color c{Lerp(startColor.r, endColor.r, t), Lerp(startColor.g, endColor.g, t),
                Lerp(startColor.b, endColor.b, t), Lerp(startColor.a, endColor.a, t)};
        discs.push_back({p.position, Lerp(startSize, endSize, t), c});
    }
    ctx.DrawDiscs(discs);
}

}  // namespace engine
