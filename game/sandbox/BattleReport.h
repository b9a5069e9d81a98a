#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"

class ActorController;
class BattleController;
class BodyPath;
class SpawnItemController;
class WeaponData;

// The battle in figures, shown on the end screen and read by scripted runs: how long it lasted, what each side
// fielded, lost and dealt, who dealt the most damage and how many enemies each fighter finished off.
// The armies are taken as they stand at Fight (fighters that join later count too); a kill goes to the enemy
// that last hurt the fallen fighter.
class BattleReport : public engine::Component {
    REFLECT_TYPE(BattleReport)
    // The report's lines on the end screen, top to bottom; missing lines are skipped.
    std::vector<engine::Ref<engine::Text>> lines;

    // Names a fighter by the item it was placed as (placements that do not come from a tap).
    void Follow(ActorController* fighter, const std::string& item);
    nlohmann::json ToJson() const;
    // The end-screen text, one entry a line.
    std::vector<std::string> Lines() const;
    bool fought() const { return fightAt_.has_value(); }
    bool over() const { return endedAt_.has_value(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Unit {
        engine::Ref<ActorController> fighter;
        std::string item;
        Team team = Team::BlueTeam;
        int damageDealt = 0;
        int kills = 0;
        bool lost = false;
        std::optional<size_t> lastHurtBy;  // index of the enemy unit that last took health from it
        long seenInFrame = -1;             // the last frame it stood in its side's roster
    };
    struct Named {
        engine::Ref<ActorController> fighter;
        std::string item;
    };
    void Hook();
    void FightStarted();
    void Reset();
    void Adopt(BattleController& battle);
    void MarkLost(BattleController& battle);
    void Damage(ActorController* source, BodyPath* target, int lost);
    void End();
    void Show() const;
    std::optional<size_t> UnitOf(const ActorController* fighter) const;
    std::string NameOf(ActorController& fighter) const;
    std::optional<size_t> TopDamage() const;
    int Count(Team team, bool lostOnly) const;
    int DamageOf(Team team) const;
    double Duration() const;
    static std::string TeamName(Team team) { return team == Team::BlueTeam ? "BlueTeam" : "RedTeam"; }

    std::vector<Unit> units_;
    // Where each fighter's unit is, so that following a battle of hundreds costs no search per fighter.
    // Only looked up, never walked, so its order plays no part.
    std::unordered_map<const ActorController*, size_t> unitIndex_;
    std::vector<Named> named_;
    std::optional<float> fightAt_, endedAt_;
    engine::Ref<BattleController> hookedTo_;
    engine::Ref<SpawnItemController> spawner_;
    engine::EventToken placedToken_ = 0;
    int damageListener_ = 0;
};
