#pragma once
#include <nlohmann/json.hpp>
#include <climits>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/GameTypes.h"
#include "game/battle/Rematch.h"

class ActorController;
class BattleController;
class BodyPath;
class Hazard;

// What a scripted run saw, fighter by fighter and battle by battle, and the summary it prints at the end.
class BattleSummary {
public:
    explicit BattleSummary(float seconds) : seconds_(seconds) {}

    // Follows a fighter from now on, whoever placed it.
    void Adopt(ActorController* actor, const std::string& item);
    bool Follows(const ActorController* actor) const;
    // Members that joined some other way (a mode's own spawns) are followed under their object's name.
    void AdoptNewMembers(BattleController& battle);
    void AddHazard(const std::string& item, Team team, Hazard* hazard);
    // One frame's look at every fighter followed.
    void TrackAll();
    void CreditDamage(ActorController* source, BodyPath* target, int lost);
    void CreditShot(ActorController* shooter, bool hit);
    void HazardWentOff(const Hazard& hazard);
    void OnBattleStarted(uint64_t seed, const std::vector<Rematch::Made>& made);
    // The field was cleared: what it removed without a fight is forgotten, so placing and clearing for hours
    // keeps the run's memory flat.
    void OnReset();

    void SetWinner(Team team) { winner_ = team; }
    void SetDraw() { draw_ = true; }
    void SetRefused(size_t refused) { refused_ = refused; }
    // The last Fight press started nothing, for this reason, and no fight began since (empty: none such).
    void SetFightRefused(std::optional<std::string> why) { fightRefused_ = std::move(why); }
    const std::optional<std::string>& fightRefused() const { return fightRefused_; }
    // A message the battle screen's banner showed, at this time of the run's clock.
    void AddToast(double at, const std::string& text);
    void NoteObjects(size_t objects) { peakObjects_ = std::max(peakObjects_, objects); }
    bool objectsSampled() const { return objectsAfterFight_.has_value(); }
    void SetObjectsAfterFight(size_t objects) { objectsAfterFight_ = objects; }
    // The battle is over at `time`: its entry is fixed as it stood, before the field is looked on.
    void End(double time);

    std::optional<Team> winner() const { return winner_; }
    bool draw() const { return draw_; }
    std::optional<double> endedAt() const { return endedAt_; }
    nlohmann::json ToJson() const;

private:
    static constexpr int kNotSeen = INT_MIN;
    static constexpr int kCameOff = INT_MIN + 1;  // a part that came off the figure
    struct Fighter {
        std::string item;
        Team team = Team::BlueTeam;
        engine::Ref<ActorController> controller;
        engine::Ref<engine::Transform> body;
        std::vector<std::pair<engine::Ref<BodyPath>, int>> parts;  // part, last health seen (or kNotSeen)
        int damageTaken = 0;
        int partsLost = 0;  // body parts that came off while it lived, before the fight included
        int damageDealt = 0;  // health its weapons and body parts took from others
        int shots = 0;        // projectiles and beams it launched
        int hits = 0;         // of those, the ones that hurt an enemy part
        std::optional<float> firstHitGap;  // distance to the nearest enemy when its first shot landed
        float startX = 0, lastX = 0;
        // x at its first shot, and the spread of x from then to its latest shot (a machine that stops to
        // fire keeps it small).
        std::optional<float> firstShotX;
        float firingMinX = 0, firingMaxX = 0, firingSpan = 0;
        float maxTilt = 0;
        bool animal = false;  // pets report how high they went
        bool human = false, mounted = false;  // humans report whether they ride
        float maxHeight = 0, heightSum = 0;
        int heightSamples = 0;
        std::optional<double> diedAt;
        engine::Ref<engine::GameObject> root;  // the whole figure or machine
        std::optional<double> goneAt;          // when that object left the scene
    };
    struct HazardSeen {
        std::string item;
        Team team = Team::BlueTeam;
        engine::Ref<Hazard> hazard;
        int wentOff = 0;
        std::optional<double> wentOffAt;
    };
    static void NoteShotAt(Fighter& f);
    float NearestEnemy(const Fighter& f) const;
    void Track(Fighter& f) const;
    static nlohmann::json EndScreenShows();
    static nlohmann::json AdsShown();
    static nlohmann::json CountersShown();
    nlohmann::json ModeSummary() const;
    nlohmann::json FightersJson(double origin) const;
    nlohmann::json HazardsJson(double origin) const;
    nlohmann::json BattleJson() const;

    float seconds_;  // the run's time limit
    nlohmann::json battlesDone_ = nlohmann::json::array();  // battles fought before the current one
    nlohmann::json firstBattle_;  // its per-battle fields, which the summary's own fields keep showing
    std::optional<double> battleStart_;
    nlohmann::json endedBattle_;  // the current battle's entry, fixed when it ended
    uint64_t battleSeed_ = 0;
    std::vector<Fighter> fighters_;
    // Where each followed controller sits in fighters_, so asking whether one is followed is no scan; only
    // looked up, never walked.
    std::unordered_map<const ActorController*, size_t> followed_;
    std::vector<HazardSeen> hazards_;
    std::optional<Team> winner_;
    std::optional<double> endedAt_;
    bool draw_ = false;  // the stalemate watchdog ended the battle
    std::optional<std::string> fightRefused_;
    nlohmann::json toasts_ = nlohmann::json::array();
    size_t refused_ = 0;  // placements over the team cap
    size_t peakObjects_ = 0;
    int friendlyDamage_ = 0;  // health fighters took from their own side
    std::optional<size_t> objectsAfterFight_;  // live objects 5 s after Fight, to see whether anything piles up
};
