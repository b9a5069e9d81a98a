/*
 * Starts and stops sounds for one object through the AudioSystem, remembering only the channel of
 * its own clip in channel_. One-shots leave no channel behind, so Stop() does not reach them.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

REFLECT(AudioSource, Component) {
    t.Field("clip", &AudioSource::clip);
    t.Field("volume", &AudioSource::volume);
    t.Field("mute", &AudioSource::mute);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Method("Play", &AudioSource::Play);
    t.Method("Stop", &AudioSource::Stop);
}

// Without an audio system (tools, tests of other parts) sounds are not played.
void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (oneShot && AudioSystem::Exists()) AudioSystem::Get().Play(*oneShot, Level(volumeScale));
}

void AudioSource::Play() {
    const AudioClip* c = clip.get();
    if (!c || !AudioSystem::Exists()) return;
    // Must come before channel_ is overwritten, or the earlier voice could no longer be stopped
    // from here.
    Stop();
    channel_ = AudioSystem::Get().Play(*c, Level(1));
}

// The channel is forgotten even when nothing plays, so a repeated Stop() does nothing.
void AudioSource::Stop() {
    if (isPlaying()) AudioSystem::Get().Stop(channel_);
    channel_ = -1;
}

bool AudioSource::isPlaying() const {
    const AudioClip* c = clip.get();
    return channel_ >= 0 && c && AudioSystem::Exists() && AudioSystem::Get().IsPlaying(channel_, *c);
}

}  // namespace engine
