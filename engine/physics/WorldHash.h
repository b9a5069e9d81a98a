#pragma once
#include <cstdint>
#include <string>

namespace engine {

class PhysicsWorld;

// A fingerprint of the simulated world: every body's position, angle and velocities, bit for bit, in the
// world's body order, and the number of live scene objects. Two runs of one battle on one build agree at
// every step; any drift in the simulation changes it.
uint64_t WorldHash(PhysicsWorld& physics, size_t liveObjects);
// The running engine's world (its physics system and object count).
uint64_t WorldHash();
// Sixteen hex digits, as the command line prints it.
std::string WorldHashText(uint64_t hash);

}  // namespace engine
