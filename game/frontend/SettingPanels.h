#pragma once
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/data/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

// The settings panel: the sound switch (the mixer's "Sound" level, 0 dB on and -80 dB off, not stored) and
// the way back to the main menu.
class SettingPanels : public engine::Component {
    REFLECT_TYPE(SettingPanels)
    engine::Ref<engine::Image> soundButton;
    engine::AssetRef<engine::Sprite> soundOn;
    engine::AssetRef<engine::Sprite> soundOff;
    engine::Ref<engine::GameObject> settingPanel;
    // The game's audio mixer, whose exposed "Sound" level governs every sound; the audio system's own,
    // taken afresh whenever the panel reads or sets it.
    engine::AudioMixer* mixer = nullptr;

    void SoundChangeClick();
    void SettingClick();
    void CloseClick();
    void ExitClick();
    void UpdateSetting();
    // True while the sound is on (the name says the reverse).
    bool soundIsOn() const { return isMuted; }

    static constexpr float kOnDb = 0;
    static constexpr float kOffDb = -80;

protected:
    void OnEnable() override;

private:
    void ReadMixer();
    engine::AudioMixer* Mixer();
    bool isMuted = true;
};
