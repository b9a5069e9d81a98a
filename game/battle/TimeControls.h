#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// Pause and the game's speed from the battle screen: Space pauses and resumes, T and the small speed button
// cycle slow motion, normal and double speed. Paused, the world stands still while the camera and the UI go on.
// The buttons show the state: the pause button its play icon, the double-speed button its lit face.
class TimeControls : public engine::Component {
    REFLECT_TYPE(TimeControls)
    engine::Ref<engine::Image> pauseIcon;    // pause icon while running, play icon while paused
    engine::Ref<engine::Image> pauseFace;    // lit while paused
    engine::Ref<engine::Image> speedupFace;  // the double-speed button, lit at double speed
    engine::Ref<engine::Text> speedLabel;    // "0.25x", "1x", "2x" on the cycling button
    engine::Ref<engine::GameObject> pausedBanner;

    static constexpr float kSpeeds[] = {0.25f, 1.0f, 2.0f};

    void TogglePause();
    void CycleSpeed();
    // The speed after `scale` in the cycle; a speed outside it goes back to normal.
    static float NextSpeed(float scale);
    static std::string SpeedText(float scale);

protected:
    void Update() override;

private:
    void ShowState();
};
