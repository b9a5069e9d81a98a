#include "engine/core/Random.h"

namespace engine {

// Own arithmetic instead of std distributions, whose results differ between standard libraries.
int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(gen()() % span));
}

float Random::Value(float a, float b) {
    // 24 random bits over 2^24 - 1 steps, so both ends can occur.
    double t = static_cast<double>(gen()() >> 40) / static_cast<double>((1u << 24) - 1);
    return static_cast<float>(a + (b - a) * t);
}

}  // namespace engine
