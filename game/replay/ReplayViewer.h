#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/replay/Replay.h"

class ActorController;

// Watches a saved replay on the sandbox's battle screen: pause, slow motion, normal and double speed, a time
// bar to jump to any second, and a camera that follows a chosen fighter (tap it, or Tab for the next one).
// The battle runs exactly as recorded: the viewer's speed only decides how many of its frames are played per
// frame shown, the frames in between stand still (Engine::StillFrame), and a jump plays the battle again
// from its start up to that moment without drawing. The app runs the frames; the viewer says how many.
class ReplayViewer : public engine::Component {
    REFLECT_TYPE(ReplayViewer)
public:
    engine::Ref<engine::GameObject> panel;      // the viewer's screen, over the battle screen
    engine::Ref<engine::RectTransform> bar;     // the control strip: taps there are not a fighter's choice
    engine::Ref<engine::Slider> timeBar;        // game seconds of the fight
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> speedText;
    engine::Ref<engine::Text> followText;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::RectTransform> marker;          // over the fighter the camera follows
    engine::Ref<engine::Image> pauseButton;             // lit while paused
    std::vector<engine::Ref<engine::Image>> speedButtons;  // slow, normal, double: the one playing is lit

    static constexpr float kSpeeds[] = {0.25f, 1.0f, 2.0f};
    static constexpr long kTail = 60;  // steps shown after the battle's end
    static constexpr float kJump = 5;  // seconds the arrow keys jump

    // The open viewer, or null.
    static ReplayViewer* Active();
    static ReplayViewer* Find();
    // Opens the viewer on a replay, from its start; `name` is shown above it.
    void Open(const Replay& replay, const std::string& name);
    void Close();

    // Frames of the battle to play in this frame shown (0 while paused or between slow-motion frames).
    int FramesDue();
    bool SeekPending() const { return seekTo_.has_value(); }
    // Plays the battle again from its start up to the step asked for; only the app calls it, between frames.
    void RunSeek();
    // Asks for a jump to `seconds` of the fight's game time.
    void SeekTo(double seconds);
    // Seconds the last jump took to play (wall time, for the log and the benchmark).
    double lastSeekSeconds() const { return lastSeekSeconds_; }

    long step() const;
    long lastStep() const { return replay_.steps + kTail; }
    const Replay& replay() const { return replay_; }
    bool paused() const { return paused_; }
    float speed() const { return speed_; }
    ActorController* following() const;

    // Buttons.
    void PauseClick() { paused_ = !paused_; }
    void SlowClick() { SetSpeed(kSpeeds[0]); }
    void NormalClick() { SetSpeed(kSpeeds[1]); }
    void FastClick() { SetSpeed(kSpeeds[2]); }
    void CycleSpeed();
    void NextFighterClick();
    void CloseClick() { Close(); }
    // Follows the fighter nearest to a world point (within kPickRadius), or nobody.
    void FollowAt(engine::Vec2 world);

    bool RunsWhileStill() const override { return true; }
    static constexpr float kPickRadius = 2;
    static constexpr float kMarkerRise = 1.7f;  // world units from a fighter's body to above its head

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

private:
    void SetSpeed(float s) {
        speed_ = s;
        paused_ = false;
    }
    void ShowBattleScreen(bool show);
    void Keys();
    void Taps();
    void TimeBar();
    void Show();
    void Follow();

    Replay replay_;
    std::string name_;
    bool open_ = false;
    bool paused_ = false;
    float speed_ = 1;
    double owed_ = 0;  // slow motion: part of a frame still to play
    std::optional<long> seekTo_;
    float barShows_ = -1;  // the time bar's value as the viewer last set it
    double lastSeekSeconds_ = 0;
    engine::Ref<ActorController> follow_;
    struct Hidden {
        engine::Ref<engine::CanvasGroup> group;
        float alpha = 1;
        bool interactable = true, blocksRaycasts = true;
    };
    std::vector<Hidden> hidden_;
    static inline engine::Ref<ReplayViewer> instance_;
};
