#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/data/Reflection.h"
#include "game/GameTypes.h"
#include "game/actor/weapon/WeaponData.h"

class BattleController;
class BodyPath;
class SpawnItemController;
// What the player placed on the field, in order, and the undo and redo of it: a placement (a tap or a
// battle file's entry) and a removal are the steps. Undo takes a placed thing away or puts a removed one
// back where it was; redo does the step again. A new step drops what could have been redone. Things that
// went by other means (a pick-up taken, a fighter killed, the field reset) leave the history.
class PlacementHistory : public engine::Component {
    REFLECT_TYPE(PlacementHistory)
public:
    struct Placed {
        const WeaponData* item = nullptr;
        engine::Vec3 at{};
        Team team = Team::BlueTeam;
        engine::Ref<engine::GameObject> object;
        bool removed = false;  // taken away by this history, so undo or redo may put it back
        bool lost = false;     // gone some other way
        double age = 0;        // game time on the field before the fight
        std::optional<engine::Vec2> rested;  // where its body stood once it had been there kRestAfter
        // The figure's parts in the order its template made them, so a part that came off keeps its place.
        std::vector<engine::Ref<BodyPath>> parts;
    };

    // Called for every placement; a put-back of this history's own, or anything made while recording is off
    // (a battle laid out again), is not a new step.
    void Record(const WeaponData* item, engine::Vec3 at, Team team, engine::GameObject* object);
    // A record for a unit a replay lays out: it is on the field once its battle makes it (Rebind). Its index.
    size_t Adopt(const WeaponData* item, engine::Vec3 at, Team team);
    bool Undo();
    bool Redo();
    // The undo and redo buttons.
    void UndoClick();
    void RedoClick();
    // The editor's turn in the frame: the undo and redo buttons pressed since act now.
    void RunButtonPresses();
    // A replay takes away (or puts back) the record's object, as the fight it replays did.
    void Replayed(size_t record, bool putBack);
    size_t recordCount() const { return records_.size(); }
    // Removes the placed unit or pick-up at a world point (within kPickRadius of one of its colliders).
    bool RemoveAt(engine::Vec2 worldPoint);
    void Clear();
    void SetRecording(bool on) { recording_ = on; }

    // Placements on the field now, in placement order.
    std::vector<size_t> LiveRecords();
    const Placed& record(size_t index) const { return records_[index]; }
    // The object of a record was made again (a battle restarted): the history follows the new one.
    void Rebind(size_t index, engine::GameObject* object, std::vector<engine::Ref<BodyPath>> parts);
    // The breakable parts a placed object was made with, in its template's order (a shield taken up later
    // is not one of them).
    static std::vector<engine::Ref<BodyPath>> PartsOf(engine::GameObject* object);
    size_t undoCount();
    size_t redoCount();

    static PlacementHistory* Find();
    static constexpr float kPickRadius = 0.35f;
    // Long enough for a dropped fighter to land and stand, shorter than a saved layout's wait before Fight.
    static constexpr double kRestAfter = 2.5;

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    enum class Kind { Place, Remove };
    struct Step {
        Kind kind;
        size_t record;
    };
    void TakeAway(Placed& p);
    void PutBack(Placed& p);
    void Forget();
    void Push(Step step);
    void Hook();

    std::vector<Placed> records_;
    std::vector<Step> steps_;
    size_t done_ = 0;  // steps_[0, done_) are done; the rest can be redone
    bool puttingBack_ = false;
    bool recording_ = true;
    bool editorRuns_ = false;      // an editor takes the button presses in its turn
    std::vector<bool> pressed_;    // buttons pressed and not yet acted on: redo true, undo false
    engine::Ref<SpawnItemController> spawner_;
    engine::Ref<BattleController> battle_;
};
