#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

// The master bus of all game sound, with exposed volume parameters in decibels: 0 dB is full level and
// -80 dB or below is silence. Each exposed parameter attenuates the whole bus.
class AudioMixer {
public:
    static constexpr float kSilentDb = -80;

    explicit AudioMixer(const std::vector<std::string>& exposed);

    // False (and nothing changes) for a name that is not exposed.
    bool SetFloat(const std::string& name, float dB);
    bool GetFloat(const std::string& name, float& dB) const;

    // Linear gain of the bus: the product of 10^(dB/20) over the parameters, exactly 0 when one is silent.
    float gain() const;

    // Called after every accepted change (the audio system re-levels playing sounds).
    std::function<void()> changed;

private:
    std::map<std::string, float> levels_;
};

}  // namespace engine
