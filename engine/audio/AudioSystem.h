#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Limiter.h"

struct Mix_Chunk;

namespace engine {

class AudioClip;
struct Lifetime;

// The sound output of the process: opens SDL_mixer once (SDL's silent "dummy" driver when headless or when no
// device opens), plays clips on mixer channels through the AudioMixer, and keeps a record of what was played.
// When audio cannot open at all the game runs on, and plays are still recorded.
class AudioSystem {
public:
    // The exposed volume parameter of the game's mixer.
    static constexpr const char* kSoundParameter = "Sound";

    struct PlayRecord {
        std::string clip;
        float volume;  // after the mixer, 0..1
        float time;    // game time of the play
    };

    // `silent`: no output at all, not even the dummy driver's mixing thread; plays are only recorded (for a
    // headless run of the game, whose sounds nobody hears).
    explicit AudioSystem(bool headless, bool silent = false);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    static AudioSystem& Get();
    static bool Exists();

    AudioMixer& mixer() { return mixer_; }
    bool deviceOpen() const { return open_; }
    bool silent() const { return silent_; }
    const std::string& driver() const { return driver_; }
    int sampleRate() const { return sampleRate_; }

    // Plays a clip once at `volume` (before the mixer); returns the channel, or -1 when nothing could sound.
    int Play(const AudioClip& clip, float volume);
    void Stop(int channel);
    // The channel is still sounding `clip`.
    bool IsPlaying(int channel, const AudioClip& clip) const;

    // The most recent plays, oldest first (the record keeps the last kRecordSize).
    const std::deque<PlayRecord>& record() const { return record_; }
    long playCount() const { return playCount_; }
    // Clips turned into mixer chunks and held for replay.
    size_t chunkCount() const { return chunks_.size(); }
    void ClearRecord();
    // Loudest sample that reached the output since the last reset, 0..1 (read from the mixing thread's result,
    // after the limiter).
    float outputPeak() const;
    void ResetOutputPeak();

    static constexpr size_t kRecordSize = 4096;
    // Voices are mixed at 1/kHeadroom of their level and the limiter makes the sum up again, so a crowd of
    // overlapping sounds is turned down instead of clipped.
    static constexpr float kHeadroom = 4.0f;

private:
    struct Chunk {
        std::shared_ptr<Lifetime> clipLife;  // the clip this chunk was made from
        Mix_Chunk* chunk = nullptr;
        std::vector<uint8_t> data;
    };
    bool Open(bool headless);
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    void FreeChunk(Chunk& c);
    void Relevel();
    void Remember(const AudioClip& clip, float volume);
    static void PostMix(void* self, uint8_t* stream, int len);

    AudioMixer mixer_;
    bool open_ = false;
    bool silent_ = false;
    std::string driver_;
    int sampleRate_ = 0;
    uint16_t format_ = 0;
    int channels_ = 0;
    std::map<const AudioClip*, Chunk> chunks_;
    std::vector<float> channelVolume_;  // per mixer channel, before the mixer
    std::deque<PlayRecord> record_;
    long playCount_ = 0;
    std::atomic<int> peak_{0};
    std::unique_ptr<Limiter> limiter_;  // touched only by the mixing thread once audio is open
    std::vector<int16_t> mixBuffer_;    // the stream, aligned, while the limiter works on it
};

}  // namespace engine
