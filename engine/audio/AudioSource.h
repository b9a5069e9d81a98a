#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/data/Resources.h"

namespace engine {

// Plays clips from its object through the audio system: overlapping one-shots, and its own clip on a voice
// of its own that a new Play() restarts.
class AudioSource : public Component {
    REFLECT_TYPE(AudioSource)

    AssetRef<AudioClip> clip;
    float volume = 1;  // 0..1
    bool mute = false;
    bool playOnAwake = false;  // one-shot effects sound as they appear

    // Plays a clip once over whatever this source already plays; volumeScale multiplies `volume`.
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);
    void PlayOneShot(const AssetRef<AudioClip>& oneShot, float volumeScale = 1) { PlayOneShot(oneShot.get(), volumeScale); }
    // Plays `clip` from its start, stopping what an earlier Play() started.
    void Play();
    void Stop();
    bool isPlaying() const;

    void Awake() override {
        if (playOnAwake) Play();
    }
    void OnDestroy() override { Stop(); }

private:
    float Level(float scale) const { return mute ? 0.0f : volume * scale; }
    int channel_ = -1;
};

}  // namespace engine
