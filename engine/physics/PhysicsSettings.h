#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Math.h"

namespace engine {

// World settings read from content/physics.json: gravity, continuous collision, the solver's iterations,
// layer names and the 32 x 32 layer collision matrix.
struct PhysicsSettings {
    Vec2 gravity{0, -9.81f};
    bool continuousPhysics = true;
    // Passes of Box2D's contact and joint solver per step (velocities, then positions).
    int velocityIterations = 8;
    int positionIterations = 3;
    static constexpr int kMaxIterations = 100;
    // Bit b of collides[a] is set when layer a touches layer b; kept symmetric.
    std::array<uint32_t, 32> collides{};

    PhysicsSettings() { collides.fill(0xFFFFFFFFu); }

    bool LayersCollide(int a, int b) const { return (collides[Index(a)] >> Index(b)) & 1u; }
    void SetLayersCollide(int a, int b, bool on);

    // Reads and checks a settings file; a broken one throws ContentError naming the file and the place.
    // Layer names found in the file are registered with Layers.
    static PhysicsSettings Load(const std::string& file);

private:
    static size_t Index(int layer) { return static_cast<size_t>(layer & 31); }
};

}  // namespace engine
