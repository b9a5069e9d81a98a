/*
 * Reduces the state of a physics world to one 64-bit number and formats that number as text. The
 * two counts go in first, then six floats per body in list order, all through one running hash.
 */
#include "engine/physics/WorldHash.h"

#include <box2d/box2d.h>

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Portable.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
// FNV-1a over 64-bit words: cheap, and order matters, so swapped bodies also change it.
struct Fnv {
    uint64_t h = 14695981039346656037ull;
    void Add(uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (8 * i)) & 0xffu;
            h *= 1099511628211ull;
        }
    }
    // Takes the bit pattern, not the value, so 0.0 and -0.0 hash differently although they compare
    // equal.
    void Add(float f) { Add(static_cast<uint64_t>(BitCast<uint32_t>(f))); }
};
}  // namespace

uint64_t WorldHash(PhysicsWorld& physics, size_t liveObjects) {
    Fnv f;
    f.Add(static_cast<uint64_t>(liveObjects));
    f.Add(static_cast<uint64_t>(physics.world().GetBodyCount()));
    for (const b2Body* b = physics.world().GetBodyList(); b; b = b->GetNext()) {
        const b2Vec2& p = b->GetPosition();
        const b2Vec2& v = b->GetLinearVelocity();
        f.Add(p.x);
        f.Add(p.y);
        f.Add(b->GetAngle());
        f.Add(v.x);
        f.Add(v.y);
        f.Add(b->GetAngularVelocity());
    }
    return f.h;
}

uint64_t WorldHash() { return WorldHash(PhysicsWorld::Get(), Engine::Get().objectCount()); }

std::string WorldHashText(uint64_t hash) {
    // Sixteen digits and the terminating zero; padding keeps small hashes at full width, so 255
    // gives 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace engine
