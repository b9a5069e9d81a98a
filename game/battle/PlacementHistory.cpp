/*
 * Keeps a list of placed things and a list of steps that refer to them by index, with done_ as the
 * cursor between what can be undone and what can be redone. Placements arrive through the
 * spawner's event and removals through RemoveAt, and both end in Push. Undo and Redo move the
 * cursor and call TakeAway or PutBack. Since objects can vanish without notice, Forget runs before
 * the steps are read, to drop those that no longer apply.
 */
#include "game/battle/PlacementHistory.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/battle/BattleController.h"
#include "game/battle/BattleLayout.h"
#include "game/battle/SpawnItemController.h"
#include "game/body/Shield.h"
#include "game/replay/ReplayTrack.h"

REFLECT(PlacementHistory, engine::Component) {
    t.Method("UndoClick", &PlacementHistory::UndoClick).Method("RedoClick", &PlacementHistory::RedoClick);
}

PlacementHistory* PlacementHistory::Find() { return engine::Engine::Get().FindObjectOfType<PlacementHistory>(); }

// As soon as the scene is built: a battle file may place (a saved layout) before the first frame.
void PlacementHistory::Awake() { Hook(); }
void PlacementHistory::Start() { Hook(); }

void PlacementHistory::Hook() {
    auto& world = engine::Engine::Get();
    // Runs from both Awake and Start; the null checks keep each subscription single while letting
    // Start pick up what was not there at Awake.
    if (!spawner_)
        if ((spawner_ = world.FindObjectOfType<SpawnItemController>()))
            spawner_->OnItemPlaced.Subscribe(this, [this](const WeaponData* item, engine::Vec3 at, Team team, engine::GameObject* made) {
                Record(item, at, team, made);
            });
    if (!battle_)
        if ((battle_ = world.FindObjectOfType<BattleController>())) battle_->OnResetLevel.AddListener(this, [this] { Clear(); });
}

// Counted in physics steps, so the moment is the same whatever the frame rate or the game's speed.
void PlacementHistory::FixedUpdate() {
    if (battle_ && battle_->isBattle) return;
    for (Placed& p : records_) {
        if (!p.object || p.removed || p.rested) continue;
        p.age += engine::Time::fixedDeltaTime;
        // The small tolerance keeps rounding in the repeated sum from costing one more physics
        // step.
        if (p.age + 1e-9 < kRestAfter) continue;
        if (engine::Transform* body = BattleLayout::BodyOf(p.object.get())) p.rested = body->position().xy();
    }
}

void PlacementHistory::Record(const WeaponData* item, engine::Vec3 at, Team team, engine::GameObject* object) {
    // PutBack raises the same event this listens to; without the first check, undoing a removal
    // would push a new step and wipe out the redo steps.
    if (puttingBack_ || !recording_ || !item || !object) return;
    Placed placed;
    placed.item = item;
    placed.at = at;
    placed.team = team;
    placed.object = object;
    placed.parts = PartsOf(object);
    records_.push_back(placed);
    Push({Kind::Place, records_.size() - 1});
}

// Adds no step, so undo cannot reach the record. It has no object yet, so Forget counts it as lost
// until Rebind gives it one.
size_t PlacementHistory::Adopt(const WeaponData* item, engine::Vec3 at, Team team) {
    Placed placed;
    placed.item = item;
    placed.at = at;
    placed.team = team;
    records_.push_back(placed);
    return records_.size() - 1;
}

// Acts on the record directly and leaves the steps and the cursor alone.
void PlacementHistory::Replayed(size_t record, bool putBack) {
    if (record >= records_.size()) return;
    if (putBack)
        PutBack(records_[record]);
    else
        TakeAway(records_[record]);
}

// The buttons wait for the editor's turn in the frame, where the keys act, so a replay can act there too.
void PlacementHistory::UndoClick() {
    if (editorRuns_) pressed_.push_back(false);
    else Undo();
}

void PlacementHistory::RedoClick() {
    if (editorRuns_) pressed_.push_back(true);
    else Redo();
}

void PlacementHistory::RunButtonPresses() {
    editorRuns_ = true;
    std::vector<bool> presses;
    // Emptying the queue before acting means a press that arrives during the loop waits for the
    // next turn.
    presses.swap(pressed_);
    for (bool redo : presses) redo ? Redo() : Undo();
}

void PlacementHistory::Push(Step step) {
    // With five steps and done_ at 3, the last two are cut, the new one becomes the fourth and
    // done_ ends at 4.
    steps_.resize(done_);
    steps_.push_back(step);
    done_ = steps_.size();
}

bool PlacementHistory::Undo() {
    Forget();
    if (done_ == 0) return false;
    Step s = steps_[--done_];
    Placed& p = records_[s.record];
    if (s.kind == Kind::Place)
        TakeAway(p);
    else
        PutBack(p);
    return true;
}

bool PlacementHistory::Redo() {
    Forget();
    if (done_ == steps_.size()) return false;
    Step s = steps_[done_++];
    Placed& p = records_[s.record];
    if (s.kind == Kind::Place)
        PutBack(p);
    else
        TakeAway(p);
    return true;
}

bool PlacementHistory::RemoveAt(engine::Vec2 point) {
    Forget();
    size_t best = records_.size();
    // Starting at the pick radius rules out anything farther away; on equal gaps the later
    // placement wins, because the test below is "<=".
    float bestGap = kPickRadius;
    for (size_t i = 0; i < records_.size(); ++i) {
        const Placed& p = records_[i];
        if (!p.object || p.removed) continue;
        for (engine::Collider2D* c : p.object->GetComponentsInChildren<engine::Collider2D>()) {
            float gap = (c->ClosestPoint(point) - point).Length();
            if (gap <= bestGap) {
                bestGap = gap;
                best = i;
            }
        }
    }
    if (best == records_.size()) return false;
    TakeAway(records_[best]);
    Push({Kind::Remove, best});
    return true;
}

void PlacementHistory::TakeAway(Placed& p) {
    // The index comes from the address, so p must be an element of records_ and not a copy.
    ReplayTrack::NoteEdit(false, static_cast<size_t>(&p - records_.data()));
    if (p.object) engine::Destroy(p.object.get());
    p.object.Reset();
    // This flag is what lets Forget tell a removal made here from a loss by other means, and so
    // keeps the step.
    p.removed = true;
}

// Through the spawn controller, as the tap made it, but without the tap's sound and effect; those who follow
// placements (the summary, the battle report, the layouts) hear of it as of a tap.
void PlacementHistory::PutBack(Placed& p) {
    SpawnItemController* spawn = SpawnItemController::Exists() ? SpawnItemController::Instance() : nullptr;
    if (!spawn || !p.removed) return;
    ReplayTrack::NoteEdit(true, static_cast<size_t>(&p - records_.data()));
    engine::GameObject* made = spawn->Place(*p.item, p.at);
    if (!made) return;  // a full team: it stays removed
    p.object = made;
    p.parts = PartsOf(made);
    p.removed = false;
    // The new object has to settle again, so the old resting place no longer counts.
    p.age = 0;
    p.rested.reset();
    // While this is set, Record returns early, so the event does not grow records_ through it and
    // p stays a valid reference.
    puttingBack_ = true;
    spawn->OnItemPlaced.Invoke(p.item, p.at, p.team, made);
    puttingBack_ = false;
}

// Steps about things that went some other way can no longer be undone or redone.
void PlacementHistory::Forget() {
    for (Placed& p : records_)
        if (!p.object && !p.removed) p.lost = true;
    // Compacts the steps in place and recounts the cursor: for A B C D with done_ at 3 and B lost,
    // A C D remain and done_ becomes 2. Records themselves stay, because steps and callers hold
    // their indices.
    size_t kept = 0, keptDone = 0;
    for (size_t i = 0; i < steps_.size(); ++i) {
        if (records_[steps_[i].record].lost) continue;
        if (i < done_) ++keptDone;
        steps_[kept++] = steps_[i];
    }
    steps_.resize(kept);
    done_ = keptDone;
}

// Both lists must go together, since steps index into records_; indices held elsewhere are void
// afterwards.
void PlacementHistory::Clear() {
    records_.clear();
    steps_.clear();
    done_ = 0;
}

std::vector<size_t> PlacementHistory::LiveRecords() {
    Forget();
    std::vector<size_t> out;
    for (size_t i = 0; i < records_.size(); ++i)
        if (records_[i].object && !records_[i].removed) out.push_back(i);
    return out;
}

std::vector<engine::Ref<BodyPath>> PlacementHistory::PartsOf(engine::GameObject* object) {
    std::vector<engine::Ref<BodyPath>> out;
    if (!object) return out;
    for (BodyPath* part : object->GetComponentsInChildren<BodyPath>(true))
        if (!dynamic_cast<Shield*>(part)) out.emplace_back(part);
    return out;
}

void PlacementHistory::Rebind(size_t index, engine::GameObject* object, std::vector<engine::Ref<BodyPath>> parts) {
    if (index >= records_.size()) return;
    records_[index].object = object;
    records_[index].parts = std::move(parts);
    // Clearing both flags makes a unit killed in the last fight live again, but steps Forget has
    // already dropped do not return. A null object is marked lost at the next Forget.
    records_[index].lost = false;
    records_[index].removed = false;
}

size_t PlacementHistory::undoCount() {
    // Without this the count could include steps whose objects have since gone.
    Forget();
    return done_;
}

size_t PlacementHistory::redoCount() {
    Forget();
    return steps_.size() - done_;
}
