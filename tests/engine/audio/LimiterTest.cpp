#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/audio/Limiter.h"

using engine::Limiter;

namespace {
constexpr int kRate = 44100;
constexpr float kMakeup = 4.0f;

// A stereo sine of `seconds` whose samples, before the makeup, reach `amplitude` of full scale.
std::vector<int16_t> Sine(float amplitude, float seconds, float hz = 220) {
    const size_t frames = static_cast<size_t>(seconds * kRate);
    std::vector<int16_t> out(frames * 2);
    for (size_t f = 0; f < frames; ++f) {
        const auto v = static_cast<int16_t>(std::lround(amplitude * 32767 * std::sin(6.2831853f * hz * f / kRate)));
        out[2 * f] = v;
        out[2 * f + 1] = v;
    }
    return out;
}

int Loudest(const std::vector<int16_t>& s, size_t from = 0) {
    int peak = 0;
    for (size_t i = from; i < s.size(); ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return peak;
}
}  // namespace

// However loud the quiet mix is, the made-up output never reaches the ceiling, let alone full scale.
TEST(Limiter, KeepsEveryLevelOfSumBelowTheCeiling) {
    for (float amplitude : {0.3f, 0.5f, 1.0f}) {  // 1.2x, 2x and 4x full scale once made up
        Limiter limiter(kRate, kMakeup);
        std::vector<int16_t> s = Sine(amplitude, 0.5f);
        limiter.Process(s.data(), s.size() / 2, 2);
        EXPECT_LE(Loudest(s), static_cast<int>(0.9f * 32768) + 1) << "amplitude " << amplitude;
        EXPECT_GT(Loudest(s), static_cast<int>(0.85f * 32768)) << "limited, not silenced: " << amplitude;
    }
}

TEST(Limiter, LeavesAQuietMixAtItsMadeUpLevel) {
    Limiter limiter(kRate, kMakeup);
    std::vector<int16_t> s = Sine(0.2f, 0.2f);  // 0.8 of full scale once made up
    const std::vector<int16_t> in = s;
    limiter.Process(s.data(), s.size() / 2, 2);
    for (size_t i = 0; i < s.size(); i += 97) EXPECT_NEAR(s[i], in[i] * kMakeup, 1.0f) << i;
    EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
}

// A loud burst turns the gain down; it comes back once the burst is over, so one blast does not leave the
// rest of the battle quiet.
TEST(Limiter, GainRecoversAfterABurst) {
    Limiter limiter(kRate, kMakeup, 0.9f, 0.15f);
    std::vector<int16_t> loud = Sine(1.0f, 0.2f);
    limiter.Process(loud.data(), loud.size() / 2, 2);
    EXPECT_LT(limiter.gain(), 0.3f);
    std::vector<int16_t> quiet = Sine(0.1f, 1.0f);
    limiter.Process(quiet.data(), quiet.size() / 2, 2);
    EXPECT_GT(limiter.gain(), 0.99f);
    EXPECT_NEAR(Loudest(quiet, quiet.size() / 2), 0.1f * kMakeup * 32767, 40);
}

// Both channels of a frame share one gain: a loud left side turns the right side down by as much.
TEST(Limiter, StereoChannelsShareTheGain) {
    Limiter limiter(kRate, kMakeup);
    std::vector<int16_t> s = {32000, 1000};
    limiter.Process(s.data(), 1, 2);
    EXPECT_NEAR(static_cast<float>(s[1]) / s[0], 1000.0f / 32000.0f, 0.002f);
}
