/*
 * Shows and switches the sound level held by the audio mixer. ReadMixer copies the level into
 * isMuted, which is true while the sound is on, and UpdateSetting draws the button from that flag.
 * Enabling and opening the panel both read first and draw second, so the picture follows the mixer
 * rather than an older flag.
 */
#include "game/frontend/SettingPanels.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "game/frontend/LoadSceneController.h"

REFLECT(SettingPanels, engine::Component) {
    t.Field("soundButton", &SettingPanels::soundButton)
        .Field("soundOn", &SettingPanels::soundOn)
        .Field("soundOff", &SettingPanels::soundOff)
        .Field("settingPanel", &SettingPanels::settingPanel);
    t.Method("SoundChangeClick", &SettingPanels::SoundChangeClick)
        .Method("SettingClick", &SettingPanels::SettingClick)
        .Method("CloseClick", &SettingPanels::CloseClick)
        .Method("ExitClick", &SettingPanels::ExitClick)
        .Method("UpdateSetting", &SettingPanels::UpdateSetting);
}

engine::AudioMixer* SettingPanels::Mixer() {
    // Null when there is no audio system, so callers test the result before they use the mixer
    // field.
    mixer = engine::AudioSystem::Exists() ? &engine::AudioSystem::Get().mixer() : nullptr;
    return mixer;
}

void SettingPanels::ReadMixer() {
    // Starts from the on level, so without a mixer the sound counts as on.
    float level = kOnDb;
    if (Mixer()) mixer->GetFloat(engine::AudioSystem::kSoundParameter, level);
    // 0 dB or more is on; anything below, such as -80, is off.
    isMuted = level >= 0;
}

void SettingPanels::OnEnable() {
    ReadMixer();
    UpdateSetting();
}

void SettingPanels::UpdateSetting() {
    if (soundButton) soundButton->sprite = isMuted ? soundOn : soundOff;
}

void SettingPanels::SoundChangeClick() {
    // Flipped before the write, so the level is chosen from the new state: from on, the flag turns
    // false and -80 is set. Without a mixer only the flag and the picture change, until the next
    // ReadMixer.
    isMuted = !isMuted;
    if (Mixer()) mixer->SetFloat(engine::AudioSystem::kSoundParameter, isMuted ? kOnDb : kOffDb);
    UpdateSetting();
}

// The mixer may have been switched by another scene's panel since this one was enabled.
void SettingPanels::SettingClick() {
    ReadMixer();
    UpdateSetting();
    if (settingPanel) settingPanel->SetActive(true);
}

void SettingPanels::CloseClick() {
    if (settingPanel) settingPanel->SetActive(false);
}

void SettingPanels::ExitClick() {
    if (LoadSceneController::instance)
        LoadSceneController::instance->LoadSceneAsynce(0);
    else
        engine::Log::Warning("SettingPanels: no scene loader, staying here");
}
