/*
 * Converts clips to the device's format, plays them on SDL_mixer channels and limits the mixed sum
 * before output. A play is recorded first, then gets a cached chunk, a free channel and a volume
 * from its own level times the mixer's gain; a later gain change re-levels the channels still
 * sounding. The mixing thread enters through the post-mix hook, where it uses the limiter and its
 * buffer and hands back only an atomic peak.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
AudioSystem* gAudioSystem = nullptr;
constexpr int kChannels = 32;   // overlapping sounds at once
constexpr int kBufferFrames = 1024;

// A level 0..1 as the mixer channel's volume, with the headroom the limiter makes up again.
int ToMixVolume(float v) {
    if (!(v > 0)) return 0;  // also NaN
    // Full level is 128 / 4 = 32 and 0.5 gives 16; levels under 1/64 round to 0.
    return static_cast<int>(std::lround(std::min(v, 1.0f) * MIX_MAX_VOLUME / AudioSystem::kHeadroom));
}

float Level(float v) { return v > 0 ? std::min(v, 1.0f) : 0.0f; }

bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(AudioClip::kDefaultSampleRate, AUDIO_S16SYS, 2, kBufferFrames) == 0) return true;
    // Undoes the init so that a second attempt starts the subsystem afresh and picks up a changed
    // SDL_AUDIODRIVER.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}
}  // namespace

AudioSystem::AudioSystem(bool headless, bool silent) : mixer_({kSoundParameter}), silent_(silent) {
    assert(!gAudioSystem && "one audio system at a time");
    gAudioSystem = this;
    sampleRate_ = AudioClip::kDefaultSampleRate;
    mixer_.changed = [this] { Relevel(); };
    if (!silent) open_ = Open(headless);
}

AudioSystem::~AudioSystem() {
    if (playCount_ > 0) Log::Info("audio: " + std::to_string(playCount_) + " sounds played");
    if (open_) {
        // The hook goes first, so the mixing thread no longer calls into this object; chunks are
        // freed while the mixer is still open.
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        for (auto& [_, c] : chunks_) FreeChunk(c);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    gAudioSystem = nullptr;
}

AudioSystem& AudioSystem::Get() {
    assert(gAudioSystem && "no audio system");
    return *gAudioSystem;
}

bool AudioSystem::Exists() { return gAudioSystem != nullptr; }

// Headless runs never reach a speaker; a window run falls back to the silent driver when no device opens.
bool AudioSystem::Open(bool headless) {
    if (headless) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    bool ok = OpenDevice();
    if (!ok && !headless) {
        // Copied now, because the second attempt can overwrite SDL's error text.
        std::string why = Mix_GetError();
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ok = OpenDevice();
        if (ok) Log::Info("no sound device (" + why + "): sounds play silently");
    }
    if (!ok) {
        Log::Warning(std::string("audio cannot open (") + Mix_GetError() + "): the game runs without sound");
        return false;
    }
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "";
    // The device may not grant the requested format, so chunk conversion and the limiter use what
    // it reports here.
    Mix_QuerySpec(&sampleRate_, &format_, &channels_);
    Mix_AllocateChannels(kChannels);
    channelVolume_.assign(kChannels, 0.0f);
    // Must exist before the hook is set, since PostMix uses it without a check.
    limiter_ = std::make_unique<Limiter>(sampleRate_, kHeadroom);
    Mix_SetPostMix(&AudioSystem::PostMix, this);
    return true;
}

// Clips are mono 16-bit; the device may want another rate or more channels, so each is converted once.
Mix_Chunk* AudioSystem::ChunkFor(const AudioClip& clip) {
    // A failed conversion leaves this entry with a null chunk, so the next play tries again.
    Chunk& c = chunks_[&clip];
    if (c.chunk && c.clipLife->alive) return c.chunk;
    FreeChunk(c);  // a clip that went and another that came at its address
    c.clipLife = clip.lifetime();
    SDL_AudioCVT cvt;
    if (clip.samples().empty() ||
        SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate, format_, static_cast<Uint8>(channels_),
                          sampleRate_) < 0)
        return nullptr;
    cvt.len = static_cast<int>(clip.samples().size() * sizeof(int16_t));
    // SDL converts in place, so the buffer needs room for the largest intermediate size. 1000 mono
    // samples are 2000 bytes and end as 4000 in 16-bit stereo at the same rate.
    c.data.resize(static_cast<size_t>(cvt.len) * static_cast<size_t>(cvt.len_mult));
    std::memcpy(c.data.data(), clip.samples().data(), static_cast<size_t>(cvt.len));
    cvt.buf = c.data.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return nullptr;
    c.data.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    // The chunk points into c.data without copying it, so the vector must not be resized or freed
    // while the chunk lives.
    c.chunk = Mix_QuickLoad_RAW(c.data.data(), static_cast<Uint32>(c.data.size()));
    return c.chunk;
}

void AudioSystem::FreeChunk(Chunk& c) {
    if (c.chunk) Mix_FreeChunk(c.chunk);  // halts the channels still playing it
    c.chunk = nullptr;
    c.data.clear();
}

int AudioSystem::Play(const AudioClip& clip, float volume) {
    float level = Level(volume);
    // Recorded before any early return, so plays without a device or a free channel count too.
    // Volume 0.5 at gain 0.5 is recorded as 0.25.
    Remember(clip, Level(level * mixer_.gain()));
    if (!open_) return -1;
    Mix_Chunk* chunk = ChunkFor(clip);
    // With all channels busy this is -1 and the new sound is dropped; no running sound is cut off.
    int channel = chunk ? Mix_GroupAvailable(-1) : -1;
    if (channel < 0) return -1;
    // Levelled before it starts, so the first mixed buffer is already at the right volume.
    channelVolume_[static_cast<size_t>(channel)] = level;
    Mix_Volume(channel, ToMixVolume(level * mixer_.gain()));
    return Mix_PlayChannel(channel, chunk, 0);
}

void AudioSystem::Stop(int channel) {
    // The lower bound matters: SDL_mixer takes -1 as every channel.
    if (open_ && channel >= 0 && channel < kChannels) Mix_HaltChannel(channel);
}

bool AudioSystem::IsPlaying(int channel, const AudioClip& clip) const {
    if (!open_ || channel < 0 || channel >= kChannels) return false;
    auto it = chunks_.find(&clip);
    // A finished channel keeps its last chunk and may be reused by another clip, so both playing
    // and the chunk are checked.
    return it != chunks_.end() && it->second.chunk && Mix_Playing(channel) && Mix_GetChunk(channel) == it->second.chunk;
}

// Starts from the stored pre-mixer levels, so repeated gain changes don't compound. Idle channels
// are skipped because Play sets their volume.
void AudioSystem::Relevel() {
    if (!open_) return;
    float gain = mixer_.gain();
    for (int ch = 0; ch < kChannels; ++ch)
        if (Mix_Playing(ch)) Mix_Volume(ch, ToMixVolume(channelVolume_[static_cast<size_t>(ch)] * gain));
}

void AudioSystem::Remember(const AudioClip& clip, float volume) {
    record_.push_back({clip.name, volume, static_cast<float>(Time::time)});
    // Only the record is bounded: after 5000 plays it holds 4096 while playCount_ says 5000.
    if (record_.size() > kRecordSize) record_.pop_front();
    ++playCount_;
}

void AudioSystem::ClearRecord() {
    record_.clear();
    playCount_ = 0;
}

// Runs on the mixing thread with the mixed 16-bit output: limits it, then notes its loudest sample.
void AudioSystem::PostMix(void* self, uint8_t* stream, int len) {
    auto* sys = static_cast<AudioSystem*>(self);
    const int channels = std::max(sys->channels_, 1);
    // len is in bytes: 4096 bytes of stereo are 1024 frames.
    const size_t frames = static_cast<size_t>(len) / sizeof(int16_t) / static_cast<size_t>(channels);
    std::vector<int16_t>& buffer = sys->mixBuffer_;
    buffer.resize(frames * static_cast<size_t>(channels));
    std::memcpy(buffer.data(), stream, buffer.size() * sizeof(int16_t));
    sys->limiter_->Process(buffer.data(), frames, channels);
    std::memcpy(stream, buffer.data(), buffer.size() * sizeof(int16_t));
    int loudest = 0;
    // Widened to int first, so -32768 has a valid absolute value.
    for (int16_t s : buffer) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    int seen = sys->peak_.load();
    // A failed exchange reloads `seen`, so the loop ends once the stored peak is at least as loud.
    while (loudest > seen && !sys->peak_.compare_exchange_weak(seen, loudest)) {
    }
}

float AudioSystem::outputPeak() const { return static_cast<float>(peak_.load()) / 32768.0f; }
void AudioSystem::ResetOutputPeak() { peak_.store(0); }

}  // namespace engine
