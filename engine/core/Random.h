#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one seeded generator of the game. Same seed, same binary, same sequence.
class Random {
public:
    static void InitState(uint64_t seed) { gen() = std::mt19937_64(seed); }
    // Integer in [min, maxExclusive); returns min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Integer in [min, maxInclusive].
    static int RangeInclusive(int min, int maxInclusive) { return Range(min, maxInclusive + 1); }
    // Real in [a, b], both ends included.
    static float Value(float a, float b);
    // A seed for a generator of its own (a battle that may be played again), drawn from this one.
    static uint64_t NextSeed() { return gen()(); }
    // Real in [0, 1].
    static float value() { return Value(0.0f, 1.0f); }

private:
    static std::mt19937_64& gen() {
        static std::mt19937_64 g(1);
        return g;
    }
};

}  // namespace engine
