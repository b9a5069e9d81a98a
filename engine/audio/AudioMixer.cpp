/*
 * Keeps named decibel levels, fixed at construction and starting at 0 dB, and multiplies them into
 * one linear gain.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

namespace engine {

AudioMixer::AudioMixer(const std::vector<std::string>& exposed) {
    for (auto& name : exposed) levels_[name] = 0;
}

bool AudioMixer::SetFloat(const std::string& name, float dB) {
    auto it = levels_.find(name);
    if (it == levels_.end()) return false;
    it->second = dB;
    if (changed) changed();
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& dB) const {
    auto it = levels_.find(name);
    if (it == levels_.end()) return false;
    dB = it->second;
    return true;
}

// Two parameters at -20 dB give 0.1 * 0.1 = 0.01. The cut-off is needed because the formula alone
// would still give 0.0001 at -80 dB.
float AudioMixer::gain() const {
    float g = 1;
    for (auto& [_, dB] : levels_) g *= dB <= kSilentDb ? 0.0f : std::pow(10.0f, dB / 20.0f);
    return g;
}

}  // namespace engine
