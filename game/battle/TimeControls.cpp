#include "game/battle/TimeControls.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/replay/ReplayTrack.h"
#include "game/sandbox/LayoutPanel.h"

REFLECT(TimeControls, engine::Component) {
    t.Field("pauseIcon", &TimeControls::pauseIcon)
        .Field("pauseFace", &TimeControls::pauseFace)
        .Field("speedupFace", &TimeControls::speedupFace)
        .Field("speedLabel", &TimeControls::speedLabel)
        .Field("pausedBanner", &TimeControls::pausedBanner);
    t.Method("TogglePause", &TimeControls::TogglePause).Method("CycleSpeed", &TimeControls::CycleSpeed);
}

namespace {
const char* kOff = "ui/button_grey";
const char* kOn = "ui/button_on";

void SetSprite(const engine::Ref<engine::Image>& image, const char* name) {
    engine::AssetRef<engine::Sprite> want(name);
    // ShowState runs every frame, so the sprite is assigned only when it differs.
    if (image && !(image->sprite == want)) image->sprite = want;
}
}  // namespace

// A replay's clock is the recorded one: its viewer has controls of its own.
void TimeControls::TogglePause() {
    if (!ReplayTrack::Playing()) engine::Time::paused = !engine::Time::paused;
}

void TimeControls::CycleSpeed() {
    if (ReplayTrack::Playing()) return;
    // A menu that stopped the game (time scale 0) gives the speed back when it closes.
    if (engine::Time::timeScale <= 0) return;
    engine::Time::timeScale = NextSpeed(engine::Time::timeScale);
}

float TimeControls::NextSpeed(float scale) {
    constexpr int n = sizeof(kSpeeds) / sizeof(kSpeeds[0]);
    // Exact comparison works because the three speeds have exact float values: 0.25 gives 1, 1
    // gives 2, and 2 wraps round to 0.25. A scale of 0.5 matches none and falls through to 1.
    for (int i = 0; i < n; ++i)
        if (scale == kSpeeds[i]) return kSpeeds[(i + 1) % n];
    return 1.0f;
}

std::string TimeControls::SpeedText(float scale) {
    char text[16];
    // %g drops trailing zeros, and even a long value such as -1.17549e-38x fits the buffer.
    std::snprintf(text, sizeof text, "%gx", static_cast<double>(scale));
    return text;
}

void TimeControls::Update() {
    // Keys typed into the layout panel's name are not commands.
    if (engine::Input::GetKeyDown(SDLK_SPACE) && !LayoutPanel::Typing()) TogglePause();
    if (engine::Input::GetKeyDown(SDLK_t) && !LayoutPanel::Typing()) CycleSpeed();
    // Drawn after the keys are read, so a key press shows in the same frame.
    ShowState();
}

void TimeControls::ShowState() {
    bool paused = engine::Time::paused;
    SetSprite(pauseIcon, paused ? "ui/icon_play" : "ui/icon_pause");
    SetSprite(pauseFace, paused ? kOn : kOff);
    SetSprite(speedupFace, engine::Time::timeScale == 2 ? kOn : kOff);
    // While a menu holds the game at 0, the label keeps the speed the game will resume at.
    float scale = engine::Time::timeScale;
    if (speedLabel && scale > 0 && speedLabel->text != SpeedText(scale)) speedLabel->text = SpeedText(scale);
    if (pausedBanner && pausedBanner->activeSelf() != paused) pausedBanner->SetActive(paused);
}
