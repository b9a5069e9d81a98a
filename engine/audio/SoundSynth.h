#pragma once
#include <cstdint>
#include <vector>

#include "engine/data/Reflection.h"

namespace engine {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

// A value that may sweep over a voice's duration: a number, or [start, end] moved exponentially.
struct Sweep {
    float start = 0, end = 0;
    float At(float u) const;  // u = 0..1 through the voice
};

// One layer of a sound: a waveform with a pitch sweep, a start offset, an attack-and-decay envelope and an
// optional sweeping one-pole low-pass.
struct SynthVoice {
    Waveform wave = Waveform::Sine;
    float start = 0;      // seconds after the sound begins
    float duration = 0.1f;
    Sweep frequency{440, 440};
    float attack = 0.005f;  // seconds up to full level
    float decay = 0.1f;     // seconds for the level to fall to about a third after the attack
    float volume = 1;
    Sweep lowpass{0, 0};  // cutoff in Hz; 0 leaves the voice unfiltered
};

// content/sounds/<name>.json: {"volume": 0..1, "voices": [{"wave", "start", "duration", "frequency",
// "attack", "decay", "volume", "lowpass"}]}.
struct SoundRecipe {
    float volume = 1;
    std::vector<SynthVoice> voices;

    float Length() const;  // seconds until the last voice ends
    size_t SampleCount(int sampleRate) const;  // how many samples Render gives
    static SoundRecipe FromJson(const json& doc, CompileContext& ctx);
    // Mono 16-bit samples at `sampleRate`; each voice's noise is seeded by its place, so a recipe always
    // renders the same samples.
    std::vector<int16_t> Render(int sampleRate) const;
};

}  // namespace engine
