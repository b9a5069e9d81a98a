#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one seeded generator of the game. Same seed, same binary, same sequence.
class Random {
public:
    static constexpr uint64_t kDefaultSeed = 1;
    static void InitState(uint64_t seed) {
        gen() = std::mt19937_64(seed);
        orderGen() = std::mt19937_64(seed ^ kOrderSalt);
    }
    // Back to the state the process starts with, as if nothing had been drawn.
    static void Reset() { InitState(kDefaultSeed); }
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
    // `amount` give or take `share` of it: the interval of an action repeated on a timer, so that two rivals
    // with the same timer do not act in the same frame, battle after battle.
    static float Around(float amount, float share) { return amount * Value(1.0f - share, 1.0f + share); }
    // 64 bits from a stream of their own, seeded with the game's: for the order in which things that happen
    // at the same moment are done (which side's units are made first, the contacts of one step). Drawing
    // them leaves the game's own draws as they were.
    static uint64_t OrderBits() { return orderGen()(); }

private:
    static constexpr uint64_t kOrderSalt = 0x9E3779B97F4A7C15ull;
    static std::mt19937_64& gen() {
        static std::mt19937_64 g(kDefaultSeed);
        return g;
    }
    static std::mt19937_64& orderGen() {
        static std::mt19937_64 g(kDefaultSeed ^ kOrderSalt);
        return g;
    }
};

}  // namespace engine
