#pragma once
#include <nlohmann/json.hpp>
#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/GameTypes.h"
#include "game/battle/Rematch.h"
#include "game/sandbox/PlaceList.h"

class ActorController;
class Hazard;
class BattleController;
class BodyPath;
class SpawnItemController;
class StalemateWatchdog;
class WeaponData;

// A scripted battle without a window: placements as a tap would make them, an optional Fight press, then
// frames until the first winner or the time limit, and a summary per fighter.
//   {"seed": 7, "seconds": 60, "fight_at": 2.0, "after_end": 3, "scene": 1, "level": 0,
//    "place": [{"item": "Ragdoll", "x": -6, "y": 0}, ...],
//    "taps": [{"at": 2.5, "x": 640, "y": 360}, {"at": 3, "ui": "FightButton"}],
//    "screenshots": [{"at": 10, "file": "a.png"}],
//    "buys": [{"at": 3, "item": "Knight", "every": 5}]}
// Taps go through the real touch path, in canvas pixels of the 1280 x 720 frame or at the centre of the first
// active UI object of that name.
class BattleRunner {
public:
    using Placement = PlaceList::Entry;
    struct Tap {
        float at = 0;
        engine::Vec2 point{};
        std::string ui;  // when set, the tap lands on this UI object's centre
        std::string key;  // when set, a key press instead ("ctrl+z", "space")
        bool right = false;  // a right-button click at the point
        float hold = 0;      // seconds the finger stays down (a long press), 0 for a quick tap
    };
    struct Shot {
        float at = 0;
        std::string file;
    };
    // An endless-war purchase for the blue base, as a press of the item's button; repeated every `every` s.
    struct Buy {
        float at = 0;
        std::string item;
        std::optional<float> every;
    };
    struct Script {
        uint64_t seed = 1;
        float seconds = 60;
        std::optional<float> fightAt;
        float afterEnd = 0;  // seconds the run goes on after the winner (or the time limit)
        int scene = 1;
        std::vector<Placement> place;
        std::vector<Tap> taps;
        std::vector<Shot> screenshots;
        std::optional<int> level;  // the dungeon level to start, counted from 0 as the settings store does
        std::vector<Buy> buys;
        std::optional<std::string> layout;  // a saved layout's slot, loaded in place of "place"
    };
    static constexpr double kFieldHalfWidth = PlaceList::kFieldHalfWidth, kFieldHeight = PlaceList::kFieldHeight;
    static constexpr double kMaxTime = 3600;  // seconds, for every time in the file
    static constexpr double kMaxScreen = 100000;  // pixels, for taps
    // Saves the frame just drawn; false (after its own message) when it could not.
    using ShotFn = std::function<bool(const std::string& file)>;

    // Reads a battle file; returns the error message (naming the file and the fault) or empty.
    static std::string Parse(const std::string& file, Script& out);
    static std::string ParseText(const std::string& text, const std::string& file, Script& out);
    // The script as a battle file; reading it back gives the same script.
    static nlohmann::json ToJson(const Script& script);
    // "ctrl+z" as the keys pressed together (SDL key codes); empty when a name is not a key.
    static std::vector<int> KeyCodes(const std::string& keys);
    // A number as the script keeps it: rounded to a float when it fits one.
    static double AsFloat(double d);
    // True when a screenshot could not be saved (the run still finishes).
    bool shotFailed() const { return shotFailed_; }

    explicit BattleRunner(Script script, ShotFn shoot = {}) : script_(std::move(script)), shoot_(std::move(shoot)) {}
    ~BattleRunner();
    BattleRunner(const BattleRunner&) = delete;
    BattleRunner& operator=(const BattleRunner&) = delete;
    // Places every item; returns the error (an item that does not exist or cannot be placed) or empty.
    std::string PlaceAll();
    // One frame of bookkeeping after the engine ran it; false once the battle is over.
    bool AfterFrame();
    nlohmann::json Summary() const;

    const Script& script() const { return script_; }
    std::optional<Team> winner() const { return winner_; }
    // A placement the game refused once the scene had set up (dungeon coins or locks); empty when none.
    const std::string& error() const { return error_; }
    bool ended() const { return ended_; }

    static constexpr float kObjectSampleDelay = 5;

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
    std::string Place(const Placement& p);
    std::string PlacePickUp(const WeaponData& data, const Placement& p, Team team);
    std::string PlaceRide(const WeaponData& data, const Placement& p, Team team);
    std::string PlaceHazard(const WeaponData& data, const Placement& p, Team team);
    void CreditDamage(ActorController* source, BodyPath* target, int lost);
    void CreditShot(ActorController* shooter, bool hit);
    static void NoteShotAt(Fighter& f);
    float NearestEnemy(const Fighter& f) const;
    void Track(Fighter& f) const;
    void HazardWentOff(const Hazard& hazard);
    void Adopt(ActorController* actor, const std::string& item);
    void AdoptNewMembers(BattleController& battle);
    void Listen();
    void WatchForDraw();
    bool Follows(const ActorController* actor) const;
    void PressFight();
    void RunTaps();
    void TakeShots();
    // Where a tap lands; empty when its UI object is not there.
    std::optional<engine::Vec2> TapPoint(const Tap& tap) const;

    static nlohmann::json EndScreenShows();
    static nlohmann::json CountersShown();
    static bool TimeOk(const nlohmann::json& v);
    static bool IsPickUp(weapon_type type);
    std::string PlaceCapped();
    std::string LoadLayout();
    void TakeLateShots();
    static std::string ParseSeed(const nlohmann::json& v, uint64_t& out);
    static std::string ParseTap(const nlohmann::json& t, const std::string& where, Tap& tap);
    static std::string ParseTaps(const nlohmann::json& doc, const std::string& file, Script& out);
    static std::string ParseShots(const nlohmann::json& doc, const std::string& file, Script& out);
    static std::string ParseBuys(const nlohmann::json& doc, const std::string& file, Script& out);
    // Dungeon placements go through the player's tap path once the level has set its coins.
    std::string PlaceInDungeon();
    std::string PlaceWhenReady(BattleController& battle);
    std::string PlaceByTap(const Placement& p, size_t index);
    void RunBuys();
    void WatchEndlessWar();
    nlohmann::json ModeSummary() const;

    Script script_;
    ShotFn shoot_;
    bool shotFailed_ = false;
    size_t refused_ = 0;  // placements over the team cap
    size_t nextTap_ = 0, nextShot_ = 0;
    std::optional<engine::Vec2> lifting_;  // a tap pressed earlier, released at liftAt_
    double liftAt_ = 0;
    void PressKeys(const Tap& tap);
    void OnBattleStarted(int number, uint64_t seed, const std::vector<Rematch::Made>& made);
    void WatchRematch();
    void Record(const WeaponData& data, const Placement& p, Team team, engine::GameObject* go);
    nlohmann::json FightersJson(double origin) const;
    nlohmann::json HazardsJson(double origin) const;
    nlohmann::json BattleJson() const;
    engine::Ref<engine::Component> rematchSeen_;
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
    bool fightPressed_ = false;
    bool ended_ = false;
    engine::Ref<BattleController> subscribedTo_;
    bool placed_ = false;
    std::vector<float> nextBuy_;
    std::string error_;
    size_t peakObjects_ = 0;
    int friendlyDamage_ = 0;  // health fighters took from their own side
    std::optional<double> foughtAt_;
    std::optional<size_t> objectsAfterFight_;  // live objects 5 s after Fight, to see whether anything piles up
    engine::Ref<SpawnItemController> spawner_;  // whose placements are followed
    engine::EventToken placedToken_ = 0;
    engine::Ref<StalemateWatchdog> watchedFor_;
    bool draw_ = false;  // the stalemate watchdog ended the battle
    static constexpr float kSlowest = 4;  // real seconds per game second at the slowest speed
};
