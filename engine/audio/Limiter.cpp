/*
 * Applies makeup gain frame by frame, carrying the reduction in gain_ from one call to the next so
 * that buffer boundaries don't interrupt the release.
 */
#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(int sampleRate, float makeup, float ceiling, float releaseSeconds)
    : makeup_(makeup), ceiling_(ceiling) {
    const float frames = std::max(1.0f, releaseSeconds * static_cast<float>(std::max(sampleRate, 1)));
    // At 44100 Hz and 0.15 s, the gap to full gain shrinks to about 37% in 6615 frames.
    release_ = 1.0f - std::exp(-1.0f / frames);
}

void Limiter::Process(int16_t* samples, size_t frames, int channels) {
    if (channels <= 0) return;
    const float full = 32768.0f;
    for (size_t f = 0; f < frames; ++f) {
        int16_t* frame = samples + f * static_cast<size_t>(channels);
        int loudest = 0;
        for (int c = 0; c < channels; ++c) loudest = std::max(loudest, std::abs(static_cast<int>(frame[c])));
        const float peak = static_cast<float>(loudest) * makeup_ / full;
        // Recovery comes before the ceiling check, so it can't lift this frame past it. With
        // makeup 4 and ceiling 0.9, a sample of 16384 has peak 2, gets gain 0.45 and leaves as
        // 29491.
        gain_ += (1.0f - gain_) * release_;
        // No look-ahead: the frame that would pass the ceiling gets exactly the gain that meets it.
        if (peak * gain_ > ceiling_) gain_ = ceiling_ / peak;
        const float scale = makeup_ * gain_;
        for (int c = 0; c < channels; ++c) {
            const float v = std::round(static_cast<float>(frame[c]) * scale);
            frame[c] = static_cast<int16_t>(std::clamp(v, -full, full - 1));
        }
    }
}

}  // namespace engine
