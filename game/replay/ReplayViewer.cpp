/*
 * Lets the player watch a replay like a film: pause, change speed, jump in time and follow a
 * fighter. Update turns keys, taps and the time bar into state, and LateUpdate shows that state
 * and moves the camera. The battle itself is played by ReplayTrack; this code decides how many of
 * its frames run, through FramesDue in normal play and RunSeek for a jump. A jump is first stored
 * in seekTo_ and carried out later, and even the opening of a replay is one, to step 0.
 */
#include "game/replay/ReplayViewer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/actor/ActorController.h"
#include "game/battle/BattleController.h"
#include "game/battle/BattleLayout.h"
#include "game/battle/EndScreenController.h"
#include "game/camera/CameraController.h"
#include "game/replay/ReplayTrack.h"

using engine::Input;
using engine::Vec2;

REFLECT(ReplayViewer, engine::Component) {
    t.Field("panel", &ReplayViewer::panel)
        .Field("bar", &ReplayViewer::bar)
        .Field("timeBar", &ReplayViewer::timeBar)
        .Field("timeText", &ReplayViewer::timeText)
        .Field("speedText", &ReplayViewer::speedText)
        .Field("followText", &ReplayViewer::followText)
        .Field("titleText", &ReplayViewer::titleText)
        .Field("marker", &ReplayViewer::marker)
        .Field("pauseButton", &ReplayViewer::pauseButton)
        .Field("speedButtons", &ReplayViewer::speedButtons);
    t.Method("PauseClick", &ReplayViewer::PauseClick)
        .Method("SlowClick", &ReplayViewer::SlowClick)
        .Method("NormalClick", &ReplayViewer::NormalClick)
        .Method("FastClick", &ReplayViewer::FastClick)
        .Method("NextFighterClick", &ReplayViewer::NextFighterClick)
        .Method("CloseClick", &ReplayViewer::CloseClick);
}

namespace {
constexpr float kFrame = static_cast<float>(Replay::kFrame);

// 75.5 becomes 1:15.5 and 125.5 becomes 2:05.5.
std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%d:%04.1f", static_cast<int>(s) / 60, std::fmod(s, 60.0));
    return text;
}

engine::Transform* BodyOf(ActorController* actor) {
    return actor ? BattleLayout::BodyOf(&actor->gameObject()) : nullptr;
}

// Every fighter on the field, blue then red, each side from left to right.
std::vector<ActorController*> Fighters() {
    std::vector<ActorController*> out;
    if (!BattleController::Exists()) return out;
    BattleController* battle = BattleController::Instance();
    for (const auto* roster : {&battle->BlueTeam, &battle->RedTeam}) {
        // Each side is sorted from its own start, so red fighters standing to the left of blue
        // ones still come after them. Those without a body are left out, which lets the comparison
        // use it unchecked.
        size_t from = out.size();
        for (const auto& a : *roster)
            if (a && BodyOf(a.get())) out.push_back(a.get());
        std::sort(out.begin() + static_cast<long>(from), out.end(), [](ActorController* a, ActorController* b) {
            return BodyOf(a)->position().x < BodyOf(b)->position().x;
        });
    }
    return out;
}
}  // namespace

ReplayViewer* ReplayViewer::Find() { return instance_.get(); }
ReplayViewer* ReplayViewer::Active() { return instance_ && instance_->open_ ? instance_.get() : nullptr; }

void ReplayViewer::Awake() {
    instance_ = this;
    if (panel) panel->SetActive(false);
}

void ReplayViewer::OnDestroy() {
    if (instance_.get() == this) instance_.Reset();
}

void ReplayViewer::Open(const Replay& replay, const std::string& name) {
    replay_ = replay;
    name_ = name;
    open_ = true;
    paused_ = false;
    speed_ = 1;
    owed_ = 0;
    follow_.Reset();
    // The battle is not started here: RunSeek finds this target and lays it out.
    seekTo_ = 0;
    if (panel) panel->SetActive(true);
    ShowBattleScreen(false);
    if (titleText) titleText->text = "REPLAY  " + name_;
    engine::Log::Info("replay " + name_ + ": " + std::to_string(replay_.layout.units().size()) + " units, " +
                      Seconds(replay_.duration()) + " of fight");
}

void ReplayViewer::Close() {
    if (!open_) return;
    open_ = false;
    // RunSeek does not look at open_, so a jump left over here would start the replay again after
    // closing.
    seekTo_.reset();
    follow_.Reset();
    if (panel) panel->SetActive(false);
    ShowBattleScreen(true);
    if (ReplayTrack* track = ReplayTrack::Find()) track->Stop();
}

// The battle screen's own controls fade out under the viewer and take no taps; a group they had is given
// its state back.
void ReplayViewer::ShowBattleScreen(bool show) {
    if (show) {
        for (Hidden& h : hidden_)
            if (h.group) {
                h.group->alpha = h.alpha;
                h.group->interactable = h.interactable;
                h.group->blocksRaycasts = h.blocksRaycasts;
            }
        hidden_.clear();
        return;
    }
    hidden_.clear();
    for (engine::Canvas* canvas : engine::Engine::Get().FindObjectsOfType<engine::Canvas>())
        for (engine::Transform* child : canvas->transform().children()) {
            // Fading a parent would fade this viewer with it, so its own branch of the canvas is
            // passed over.
            if (child == &transform() || transform().IsChildOf(*child)) continue;
            auto* group = child->gameObject().GetComponent<engine::CanvasGroup>();
            if (!group) group = child->gameObject().AddComponent<engine::CanvasGroup>();
            hidden_.push_back({group, group->alpha, group->interactable, group->blocksRaycasts});
            group->alpha = 0;
            group->interactable = group->blocksRaycasts = false;
        }
}

long ReplayViewer::step() const {
    ReplayTrack* track = ReplayTrack::Find();
    return track ? track->step() : -1;
}

ActorController* ReplayViewer::following() const { return follow_.get(); }

int ReplayViewer::FramesDue() {
    if (!open_) return 1;
    if (step() < 0) return 1;  // the battle is laid out at the end of this frame
    long left = lastStep() - step();
    if (paused_ || left <= 0) return 0;
    // Fractions are carried over between calls: at a speed of 0.25 the calls give 0, 0, 0, 1, and
    // at 1.5 they give 1, 2, 1, 2. The result is cut to the steps left, so the battle halts
    // exactly at its last step.
    owed_ += speed_;
    int n = static_cast<int>(std::floor(owed_));
    owed_ -= n;
    return static_cast<int>(std::min<long>(n, left));
}

// Only notes the target, so several jumps asked for before RunSeek comes by leave just the last. A
// jump back past the start is clamped to it.
void ReplayViewer::SeekTo(double seconds) { seekTo_ = replay_.StepAt(std::max(0.0, seconds)); }

// A battle cannot be run backwards, so a jump in either direction fights it again from its first
// step; a late target takes more frames than an early one.
void ReplayViewer::RunSeek() {
    ReplayTrack* track = ReplayTrack::Find();
    if (!seekTo_ || !track) return;
    const long target = std::min(*seekTo_, lastStep());
    seekTo_.reset();
    const auto start = std::chrono::steady_clock::now();
    auto& world = engine::Engine::Get();
    track->Play(replay_);
    // One frame lays the battle out at its end; then the battle's own frames, undrawn.
    world.Frame(kFrame);
    // For target 600 this runs 600 frames from step 0. The guard ends the loop after target + 1
    // frames should the step count not get there, and a step of -1 means the battle was not laid
    // out.
    for (long guard = 0; track->step() >= 0 && track->step() < target && guard <= target; ++guard) world.Frame(kFrame);
    lastSeekSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    owed_ = 0;
    char line[160];
    std::snprintf(line, sizeof line, "replay %s: at %.1f s of the fight (step %ld) after %.2f s", name_.c_str(),
                  replay_.GameTimeAt(track->step()), track->step(), lastSeekSeconds_);
    engine::Log::Info(line);
    if (follow_ && !follow_.get()) follow_.Reset();
}

void ReplayViewer::CycleSpeed() {
    constexpr int n = sizeof(kSpeeds) / sizeof(kSpeeds[0]);
    int at = 0;
    for (int i = 0; i < n; ++i)
        if (speed_ == kSpeeds[i]) at = i;
    SetSpeed(kSpeeds[(at + 1) % n]);
}

void ReplayViewer::NextFighterClick() {
    std::vector<ActorController*> all = Fighters();
    if (all.empty()) {
        follow_.Reset();
        return;
    }
    // The line-up is made anew at each press, from where the fighters stand now. With nobody
    // followed, or one no longer in it, the choice falls on the first, as it does after the last.
    auto it = std::find(all.begin(), all.end(), follow_.get());
    follow_ = (it == all.end() || it + 1 == all.end()) ? all.front() : *(it + 1);
}

void ReplayViewer::FollowAt(Vec2 world) {
    ActorController* best = nullptr;
    // Starting at the pick radius makes a tap farther than that from every fighter choose nobody,
    // which ends the following.
    float bestGap = kPickRadius;
    for (ActorController* a : Fighters()) {
        float gap = Vec2::Distance(BodyOf(a)->position().xy(), world);
        if (gap <= bestGap) {
            bestGap = gap;
            best = a;
        }
    }
    follow_ = best;
}

void ReplayViewer::Update() {
    if (!open_) return;
    Keys();
    // Escape may have closed the viewer in Keys; taps and the bar must not act after that.
    if (!open_) return;
    Taps();
    TimeBar();
    // The battle's end screen would cover the end of the battle.
    if (auto* end = engine::Engine::Get().FindObjectOfType<EndScreenController>())
        if (end->showerPanel && end->showerPanel->activeSelf()) end->showerPanel->SetActive(false);
}

void ReplayViewer::Keys() {
    if (Input::GetKeyDown(SDLK_ESCAPE)) return Close();
    if (Input::GetKeyDown(SDLK_SPACE)) PauseClick();
    if (Input::GetKeyDown(SDLK_t)) CycleSpeed();
    if (Input::GetKeyDown(SDLK_TAB)) NextFighterClick();
    if (Input::GetKeyDown(SDLK_f)) follow_.Reset();
    // The step is -1 until the battle is laid out, which counts as the start. When several jump
    // keys go down in one frame the last line wins, as SeekTo keeps one target.
    double now = replay_.GameTimeAt(std::max(0L, step()));
    if (Input::GetKeyDown(SDLK_RIGHT)) SeekTo(now + kJump);
    if (Input::GetKeyDown(SDLK_LEFT)) SeekTo(now - kJump);
    if (Input::GetKeyDown(SDLK_HOME)) SeekTo(0);
}

// A tap on the battle (not on the control strip) chooses the fighter to follow.
void ReplayViewer::Taps() {
    if (Input::touchCount() == 0) return;
    engine::Touch t = Input::GetTouch(0);
    if (t.phase != engine::TouchPhase::Ended || (bar && bar->rect().Contains(t.position))) return;
    if (engine::Camera* cam = engine::Camera::main()) FollowAt(cam->ScreenToWorldPoint(t.position));
}

// The bar follows the battle; a value the player set with it is a jump once the finger lets go.
void ReplayViewer::TimeBar() {
    if (!timeBar) return;
    timeBar->minValue = 0;
    // A replay of no length still gets a range of 0.1 s, so the bar's two ends differ.
    timeBar->maxValue = static_cast<float>(std::max(replay_.duration(), 0.1));
    bool held = Input::touchCount() > 0 && Input::GetTouch(0).phase != engine::TouchPhase::Ended;
    // barShows_ is what was last written here, so a different value is taken for the player's.
    // Shown 12 and dragged to 30, the bar is left alone while held; on release the jump to 30 is
    // asked for and the bar goes back to following the battle.
    if (barShows_ >= 0 && timeBar->value != barShows_) {
        if (held) return;
        SeekTo(timeBar->value);
    }
    barShows_ = static_cast<float>(replay_.GameTimeAt(std::max(0L, step())));
    timeBar->SetValueWithoutNotify(barShows_);
}

void ReplayViewer::LateUpdate() {
    if (!open_) return;
    Show();
    Follow();
}

namespace {
void Light(const engine::Ref<engine::Image>& image, bool on) {
    engine::AssetRef<engine::Sprite> want(on ? "ui/button_on" : "ui/button_grey");
    if (image && !(image->sprite == want)) image->sprite = want;
}
}  // namespace

void ReplayViewer::Show() {
    Light(pauseButton, paused_);
    for (size_t i = 0; i < speedButtons.size() && i < std::size(kSpeeds); ++i) Light(speedButtons[i], !paused_ && speed_ == kSpeeds[i]);
    // The step can be -1 before the start or past the recorded end; both are shown within the
    // replay's length.
    double at = replay_.GameTimeAt(std::max(0L, std::min(step(), replay_.steps)));
    if (timeText) timeText->text = Seconds(at) + " / " + Seconds(replay_.duration());
    if (speedText) {
        char text[48];
        std::snprintf(text, sizeof text, "%s  %gx", paused_ ? "PAUSED" : step() >= lastStep() ? "END" : "PLAYING",
                      static_cast<double>(speed_));
        speedText->text = text;
    }
    if (followText) {
        ActorController* a = follow_.get();
        followText->text = a ? "Following " + a->gameObject().name + (a->currentTeam == Team::BlueTeam ? " (blue)" : " (red)") +
                                   "   F: free camera"
                             : "Tap a fighter or press Tab to follow one";
    }
}

void ReplayViewer::Follow() {
    engine::Camera* cam = engine::Camera::main();
    engine::Transform* body = BodyOf(follow_.get());
    if (marker && marker->gameObject().activeSelf() != (cam && body)) marker->gameObject().SetActive(cam && body);
    if (!cam || !body) return;
    if (marker) marker->anchoredPosition = cam->WorldToScreenPoint(body->position().xy() + Vec2{0, kMarkerRise});
    engine::Vec3 p = cam->transform().position();
    // The aim is 1.5 above the body and held within limits: a body at (40, 9) gives (35, 10).
    Vec2 want{std::clamp(body->position().x, -35.0f, 35.0f), std::clamp(body->position().y + 1.5f, -10.0f, 10.0f)};
    // Each frame closes a share of the gap: 0.1 at 60 frames a second, and the whole of it from
    // 1/6 s on, never more. Unscaled time keeps the camera moving while the battle is paused or
    // slowed.
    float k = std::min(1.0f, 6.0f * engine::Time::unscaledDeltaTime);
    cam->transform().SetPosition({p.x + (want.x - p.x) * k, p.y + (want.y - p.y) * k, p.z});
}
