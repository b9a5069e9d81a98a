/*
 * Turns a fight into a list of step-stamped actions and feeds such a list back into a new battle.
 * Both directions start in Started, which the rematch's battle-start event calls and which fixes
 * the frame that steps are counted from. While live_ is set, the Note methods append to recording_
 * until Ended fixes its length, and Recorded then judges whether it can be saved. While playing_
 * holds a replay nothing is recorded, and three cursors walk the same action list, each at its own
 * point of the frame and acting on its own kinds only.
 */
#include "game/replay/ReplayTrack.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/AtomicFile.h"
#include "engine/data/PlayerPrefs.h"
#include "game/battle/BattleController.h"
#include "game/battle/EndScreenController.h"
#include "game/battle/PlacementHistory.h"
#include "game/battle/Rematch.h"
#include "game/battle/SpawnItemController.h"
#include "game/sandbox/LayoutStore.h"

namespace fs = std::filesystem;

REFLECT(ReplayTrack, engine::Component) { t.Field("recordFights", &ReplayTrack::recordFights); }

ReplayTrack* ReplayTrack::Find() { return instance_.get(); }

bool ReplayTrack::Playing() { return instance_ && instance_->playing_; }

void ReplayTrack::Awake() {
    instance_ = this;
    Hook();
}

void ReplayTrack::OnDestroy() {
    if (instance_.get() == this) instance_.Reset();
}

// Tried again from every LateUpdate until both objects exist, and only then marked done, so that
// the listeners are added together and once; a second subscription would run Started twice for a
// battle.
void ReplayTrack::Hook() {
    if (hooked_) return;
    auto& world = engine::Engine::Get();
    Rematch* rematch = world.FindObjectOfType<Rematch>();
    BattleController* battle = world.FindObjectOfType<BattleController>();
    if (!rematch || !battle) return;
    hooked_ = true;
    rematch->OnBattleStarted.Subscribe(this, [this](int, uint64_t seed, const auto&) { Started(seed); });
    battle->OnResetLevel.AddListener(this, [this] { recorded_ = live_ = false; });
    EndScreenController::OnBattleOver.Subscribe(this, [this] { Ended(); });
}

// With the battle laid out in frame 500, frame 512 is step 12.
long ReplayTrack::step() const { return beginFrame_ < 0 ? -1 : engine::Time::frameCount - beginFrame_; }

// A battle was laid out at the end of this frame: a replay's steps count from here, and a fight of the
// player's own is recorded from here.
void ReplayTrack::Started(uint64_t seed) {
    beginFrame_ = engine::Time::frameCount;
    if (playing_) {
        engine::Time::timeScale = playing_->scale;
        engine::Time::paused = playing_->paused;
        nextTap_ = nextClock_ = nextEdit_ = 0;
        return;
    }
    if (!recordFights) return;
    Rematch* rematch = engine::Engine::Get().FindObjectOfType<Rematch>();
    recording_ = Replay();
    recording_.battleSeed = seed;
    recording_.combat = rematch && rematch->combatAtFight();
    if (rematch) recording_.layout = rematch->layout();
    recording_.fightTime = engine::Time::time;
    recording_.scale = lastScale_ = engine::Time::timeScale;
    recording_.paused = lastPaused_ = engine::Time::paused;
    PlacementHistory* history = PlacementHistory::Find();
    recordsAtStart_ = history ? history->recordCount() : 0;
    recorded_ = live_ = true;
    edited_ = false;
}

void ReplayTrack::Ended() {
    if (!live_ || playing_) return;
    live_ = false;
    recording_.steps = step();
}

void ReplayTrack::NotePlace(const WeaponData* item, engine::Vec2 world) {
    ReplayTrack* t = instance_.get();
    if (!t || !t->live_ || t->playing_ || !item) return;
    Replay::Action a;
    a.kind = Replay::Action::Kind::Place;
    a.step = t->step();
    a.item = item;
    a.at = world;
    t->recording_.actions.push_back(a);
}

// A record is named as the replay's history will hold it: the layout's units first, in layout order, then the
// fight's own placements. One from before the fight that is not in the layout (taken away before Fight, put
// back during it) has no place there: such a fight cannot be replayed.
void ReplayTrack::NoteEdit(bool putBack, size_t record) {
    ReplayTrack* t = instance_.get();
    if (!t || !t->live_ || t->playing_) return;
    const auto& units = t->recording_.layout.units();
    std::optional<size_t> index;
    for (size_t i = 0; i < units.size() && !index; ++i)
        if (units[i].record == record) index = i;
    // With 5 units in the layout and 12 records at the start, record 14 becomes 5 + (14 - 12) = 7,
    // the fight's third placement.
    if (!index && record >= t->recordsAtStart_) index = units.size() + (record - t->recordsAtStart_);
    if (!index) {
        // One such edit spoils the whole recording: the flag stays until the next recorded fight
        // starts, and Recorded refuses on it.
        t->edited_ = true;
        return;
    }
    Replay::Action a;
    a.kind = putBack ? Replay::Action::Kind::PutBack : Replay::Action::Kind::TakeAway;
    a.step = t->step();
    a.record = *index;
    t->recording_.actions.push_back(a);
}

void ReplayTrack::PlayEdits() {
    ReplayTrack* t = instance_.get();
    PlacementHistory* history = PlacementHistory::Find();
    if (!t || !t->playing_ || t->beginFrame_ < 0 || !history) return;
    const long now = t->step();
    const auto& acts = t->playing_->actions;
    // The cursor passes every action up to this step, of whatever kind, but only those of exactly
    // this step take effect: one whose step has gone by is dropped, not made up late. A second
    // call in the same step finds nothing left.
    for (; t->nextEdit_ < acts.size() && acts[t->nextEdit_].step <= now; ++t->nextEdit_) {
        const Replay::Action& a = acts[t->nextEdit_];
        bool edit = a.kind == Replay::Action::Kind::TakeAway || a.kind == Replay::Action::Kind::PutBack;
        // The record number fits because Play emptied the history and adopted the layout's units
        // in order before the fight.
        if (edit && a.step == now) history->Replayed(a.record, a.kind == Replay::Action::Kind::PutBack);
    }
}

void ReplayTrack::LateUpdate() {
    Hook();
    if (playing_)
        PlayClock();
    else if (live_)
        NoteClock();
}

// Every control of the game's speed (keys, buttons, the pause menu) is seen in what it did to the clock,
// which the engine reads at the start of the next frame.
void ReplayTrack::NoteClock() {
    // Comparing states rather than events folds several changes in one frame into a single action
    // with the final values.
    if (engine::Time::timeScale == lastScale_ && engine::Time::paused == lastPaused_) return;
    lastScale_ = engine::Time::timeScale;
    lastPaused_ = engine::Time::paused;
    Replay::Action a;
    a.kind = Replay::Action::Kind::Clock;
    a.step = step();
    a.scale = lastScale_;
    a.paused = lastPaused_;
    recording_.actions.push_back(a);
}

void ReplayTrack::PlayClock() {
    const long now = step();
    const auto& acts = playing_->actions;
    for (; nextClock_ < acts.size() && acts[nextClock_].step <= now; ++nextClock_) {
        const Replay::Action& a = acts[nextClock_];
        if (a.kind != Replay::Action::Kind::Clock || a.step != now) continue;
        engine::Time::timeScale = a.scale;
        engine::Time::paused = a.paused;
    }
}

void ReplayTrack::PlayTaps() {
    ReplayTrack* t = instance_.get();
    if (!t || !t->playing_ || t->beginFrame_ < 0) return;
    SpawnItemController* spawn = SpawnItemController::Exists() ? SpawnItemController::Instance() : nullptr;
    const long now = t->step();
    const auto& acts = t->playing_->actions;
    for (; t->nextTap_ < acts.size() && acts[t->nextTap_].step <= now; ++t->nextTap_) {
        const Replay::Action& a = acts[t->nextTap_];
        if (a.kind != Replay::Action::Kind::Place || a.step != now || !spawn) continue;
        spawn->SetData(a.item);
        spawn->SpawnClick(a.at);
    }
}

// The start time handed to the rematch depends on the hour: a fight of 80 s at normal speed needs
// 85 s with the margin, so one recorded at 3500 s keeps its time (3585), while one at 3550 s would
// end at 3635 and gets 0 instead.
void ReplayTrack::Play(const Replay& replay) {
    auto& world = engine::Engine::Get();
    PlacementHistory* history = PlacementHistory::Find();
    Rematch* rematch = world.FindObjectOfType<Rematch>();
    if (!history || !rematch) {
        engine::Log::Warning("a replay needs the sandbox's battle screen, and this scene has none");
        return;
    }
    playing_ = replay;
    // step() answers -1 until Started runs for the new battle, which holds back taps and edits
    // meanwhile.
    beginFrame_ = -1;
    nextTap_ = nextClock_ = nextEdit_ = 0;
    live_ = false;
    history->Clear();
    // A copy, because the record numbers set below belong to this run's history and not to the
    // replay.
    BattleLayout layout = replay.layout;
    for (size_t i = 0; i < layout.units().size(); ++i) {
        const BattleLayout::Unit& u = layout.units()[i];
        layout.SetRecord(i, history->Adopt(u.item, u.at, BattleLayout::Side(u)));
    }
    // A battle file's clock stops at an hour: a fight recorded later in a session keeps the run's own clock.
    rematch->FightRecorded(layout, replay.battleSeed, replay.combat, replay.KeepsClock() ? replay.fightTime : 0.0);
}

void ReplayTrack::Stop() {
    if (!playing_) return;
    playing_.reset();
    beginFrame_ = -1;
    engine::Time::timeScale = 1;
    engine::Time::paused = false;
    if (BattleController::Exists()) BattleController::Instance()->ButtonReset();
}

// Leaves `out` alone unless the fight can be saved; the first reason that applies is the one told.
std::string ReplayTrack::Recorded(Replay& out) const {
    if (!recorded_) return "There is no battle to save";
    if (live_) return "The battle is still being fought";
    if (edited_) return "A fight that put back what was taken away before it cannot be saved as a replay";
    if (recording_.steps > Replay::kMaxSteps) return "A battle longer than an hour cannot be saved as a replay";
    out = recording_;
    return "";
}

std::string ReplayTrack::Folder() { return (fs::path(engine::PlayerPrefs::Path()).parent_path() / "replays").string(); }

std::string ReplayTrack::FreeName() {
    std::vector<std::string> taken = LayoutStore(Folder()).Names();
    // Takes the lowest free number, so a gap is filled: with replay1 and replay3 there, the next
    // is replay2. The binary search needs the names in plain string order, where replay10 comes
    // before replay2.
    for (int i = 1;; ++i) {
        std::string name = "replay" + std::to_string(i);
        if (!std::binary_search(taken.begin(), taken.end(), name)) return name;
    }
}

// Both outcomes come back as text for the player, so a non-empty result does not mean failure,
// unlike in Recorded.
std::string ReplayTrack::Save() {
    Replay replay;
    if (std::string why = Recorded(replay); !why.empty()) return why;
    const std::string name = FreeName(), file = Folder() + "/" + name + ".json";
    if (std::string err = engine::AtomicFile::Write(file, replay.ToDocument().dump() + "\n", false); !err.empty()) {
        engine::Log::Warning("replay not saved: " + err);
        return "Replay not saved: " + err;
    }
    engine::Log::Info("replay saved to " + file);
    return "Replay saved: " + name;
}
