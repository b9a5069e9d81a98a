/*
 * Reads a sound recipe from JSON and renders it to 16-bit samples. FromJson checks the document
 * and builds the voices; Render sizes one float buffer to the end of the last voice, lets AddVoice
 * sum the voices into it, then scales, clamps and converts the result. Each voice sample passes
 * through the waveform, the optional low-pass and the envelope, in that order.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

float Sweep::At(float u) const {
    // Equal ratios over equal times, which the ear hears as an even glide: 880 to 220 is at 440
    // when u is 0.5. A zero end has no ratio, so such a sweep moves in a straight line below.
    if (start > 0 && end > 0 && start != end) return start * std::pow(end / start, u);
    return start + (end - start) * u;
}

float SoundRecipe::Length() const {
    float length = 0;
    for (auto& v : voices) length = std::max(length, v.start + v.duration);
    return length;
}

namespace {
constexpr float kMaxSeconds = 30;
// The order must match Waveform, because ReadVoice casts the parsed result straight to the enum.
const std::vector<std::string> kWaveNames{"sine", "square", "saw", "triangle", "noise"};

Sweep ReadSweep(const json& voice, const char* key, Sweep fallback, CompileContext& ctx) {
    if (!voice.contains(key)) return fallback;
    CompileContext::Scope s(ctx, key);
    const json& v = voice[key];
    bool pair = v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number();
    if (!v.is_number() && !pair) ctx.Fail("expected a number or [start, end], found " + JsonKind(v));
    // A single number becomes a sweep with equal ends, which At returns unchanged for any u.
    Sweep sweep = pair ? Sweep{ContentFloat(v[0], ctx), ContentFloat(v[1], ctx)}
                       : Sweep{ContentFloat(v, ctx), ContentFloat(v, ctx)};
    if (sweep.start < 0 || sweep.end < 0) ctx.Fail("must not be negative");
    return sweep;
}

SynthVoice ReadVoice(const json& v, CompileContext& ctx) {
    RequireKnownKeys(v, {"wave", "start", "duration", "frequency", "attack", "decay", "volume", "lowpass"}, ctx);
    SynthVoice voice;
    if (v.contains("wave")) {
        CompileContext::Scope s(ctx, "wave");
        voice.wave = static_cast<Waveform>(ParseEnum(v["wave"], kWaveNames, ctx));
    }
    voice.start = ReadFloat(v, "start", voice.start, ctx);
    voice.duration = ReadFloat(v, "duration", voice.duration, ctx);
    voice.attack = ReadFloat(v, "attack", voice.attack, ctx);
    voice.decay = ReadFloat(v, "decay", voice.decay, ctx);
    voice.volume = ReadFloat(v, "volume", voice.volume, ctx);
    voice.frequency = ReadSweep(v, "frequency", voice.frequency, ctx);
    voice.lowpass = ReadSweep(v, "lowpass", voice.lowpass, ctx);
    // Duration and decay are divisors in AddVoice and Envelope, so zero is refused for them. An
    // attack of zero is allowed because Envelope then skips its division.
    if (voice.start < 0 || voice.duration <= 0 || voice.attack < 0 || voice.decay <= 0 || voice.volume < 0)
        ctx.Fail("start, attack and volume must not be negative; duration and decay must be above 0");
    // A recipe is rendered whole at load: a long one would take the memory of the game.
    if (voice.start + voice.duration > kMaxSeconds)
        ctx.Fail("start + duration must be at most " + std::to_string(int(kMaxSeconds)) + " seconds");
    return voice;
}

float Wave(Waveform w, float phase, uint32_t& noise) {
    switch (w) {
        case Waveform::Sine: return std::sin(2 * kPi * phase);
        case Waveform::Square: return phase < 0.5f ? 1.0f : -1.0f;
        case Waveform::Saw: return 2 * phase - 1;
        // Rises from -1 at phase 0 through 0 at 0.25 to 1 at 0.5, then falls back.
        case Waveform::Triangle: return 1 - 4 * std::fabs(phase - 0.5f);
        case Waveform::Noise:
            // The shifts and xors step the caller's state, so successive samples differ. A state
            // of zero would stay zero, so the seed must not be zero. The result is scaled from the
            // 32-bit range to -1..1.
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            return static_cast<float>(noise) / 2147483648.0f - 1.0f;
    }
    return 0;
}

float Envelope(const SynthVoice& v, float t, float remaining) {
    // The level climbs in a straight line to 1 at the end of the attack, then falls exponentially:
    // one decay time later it is about 0.37.
    float level = t < v.attack ? t / v.attack : std::exp(-(t - v.attack) / v.decay);
    constexpr float kFadeOut = 0.003f;  // a cut at full level clicks
    // With 0.0015 seconds remaining the level is halved, and it reaches zero at the voice's end.
    return level * std::min(1.0f, remaining / kFadeOut);
}

void AddVoice(const SynthVoice& v, uint32_t seed, int rate, std::vector<float>& mix) {
    const auto first = static_cast<size_t>(std::lround(v.start * static_cast<float>(rate)));
    const auto count = static_cast<size_t>(std::lround(v.duration * static_cast<float>(rate)));
    const float dt = 1.0f / static_cast<float>(rate);
    float phase = 0, filtered = 0;
    uint32_t noise = seed;
    // Start and duration are rounded separately from the buffer's length, so the second test keeps
    // a voice inside the buffer.
    for (size_t k = 0; k < count && first + k < mix.size(); ++k) {
        float t = static_cast<float>(k) * dt;
        float u = t / v.duration;
        // Phase is summed from the current frequency instead of computed from t, so a sweep bends
        // the pitch without jumps. At 441 Hz and 44100 samples a second it gains 0.01 per sample,
        // a cycle in 100 samples.
        phase += v.frequency.At(u) * dt;
        // Only the fraction is kept: Wave expects 0..1, and a growing float would lose precision.
        phase -= std::floor(phase);
        float x = Wave(v.wave, phase, noise);
        if (float cutoff = v.lowpass.At(u); cutoff > 0) {
            // The output moves a part of the way to the input. A 1000 Hz cutoff at 44100 samples a
            // second moves it about 13 percent per sample; a higher cutoff follows faster.
            filtered += (1 - std::exp(-2 * kPi * cutoff * dt)) * (x - filtered);
            x = filtered;
        }
        mix[first + k] += x * v.volume * Envelope(v, t, v.duration - t);
    }
}
}  // namespace

SoundRecipe SoundRecipe::FromJson(const json& doc, CompileContext& ctx) {
    RequireKnownKeys(doc, {"volume", "voices", "notes"}, ctx);
    SoundRecipe r;
    r.volume = ReadFloat(doc, "volume", 1, ctx);
    if (r.volume < 0) ctx.Fail("\"volume\" must not be negative");
    if (!doc.contains("voices") || !doc["voices"].is_array() || doc["voices"].empty())
        ctx.Fail("a sound needs a non-empty \"voices\" list");
    for (size_t i = 0; i < doc["voices"].size(); ++i) {
        CompileContext::Scope s(ctx, "voices[" + std::to_string(i) + "]");
        r.voices.push_back(ReadVoice(doc["voices"][i], ctx));
    }
    return r;
}

size_t SoundRecipe::SampleCount(int sampleRate) const {
    // Rounded up so a partial last sample has room: 0.25 seconds at 22050 gives 5513.
    return static_cast<size_t>(std::ceil(Length() * static_cast<float>(sampleRate)));
}

std::vector<int16_t> SoundRecipe::Render(int sampleRate) const {
    std::vector<float> mix(SampleCount(sampleRate), 0.0f);
    for (size_t i = 0; i < voices.size(); ++i)
        AddVoice(voices[i], 0x9E3779B9u * static_cast<uint32_t>(i + 1), sampleRate, mix);
    std::vector<int16_t> out(mix.size());
    for (size_t k = 0; k < mix.size(); ++k)
        out[k] = static_cast<int16_t>(std::lround(std::clamp(mix[k] * volume, -1.0f, 1.0f) * 32767.0f));
    return out;
}

}  // namespace engine
