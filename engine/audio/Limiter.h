#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

// Keeps the mixed output below full scale. The voices are mixed quietly (each at `1 / makeup` of its level, so
// many can overlap before the 16-bit sum saturates); the limiter raises the sum back by `makeup` and, where
// that would pass `ceiling`, turns the gain down at once and lets it come back over `releaseSeconds`.
// Channels of one frame share the gain, so the stereo image does not move.
class Limiter {
public:
    Limiter(int sampleRate, float makeup, float ceiling = 0.9f, float releaseSeconds = 0.15f);

    // Interleaved 16-bit samples, `channels` per frame, changed in place.
    void Process(int16_t* samples, size_t frames, int channels);

    float makeup() const { return makeup_; }
    float ceiling() const { return ceiling_; }
    // The gain applied to the last frame on top of the makeup, 0..1.
    float gain() const { return gain_; }

private:
    float makeup_;
    float ceiling_;
    float release_;  // share of the way back to 1 the gain recovers each frame
    float gain_ = 1;
};

}  // namespace engine
