#pragma once
#include <nlohmann/json.hpp>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/BattleScript.h"
#include "app/BattleSummary.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/GameTypes.h"
#include "game/battle/Rematch.h"

class BattleController;
class SpawnItemController;
class StalemateWatchdog;
class WeaponData;

// A scripted battle without a window: the script's placements, an optional Fight press, then frames until the
// first winner or the time limit. Taps go through the real touch path; BattleSummary keeps what was seen.
class BattleRunner {
public:
    using Script = BattleScript;
    using Placement = BattleScript::Placement;
    using Tap = BattleScript::Tap;
    using Shot = BattleScript::Shot;
    using Buy = BattleScript::Buy;
    static constexpr double kFieldHalfWidth = Script::kFieldHalfWidth, kFieldHeight = Script::kFieldHeight;
    static constexpr double kMaxTime = Script::kMaxTime;
    static constexpr double kMaxScreen = Script::kMaxScreen;
    // Saves the frame just drawn; false (after its own message) when it could not.
    using ShotFn = std::function<bool(const std::string& file)>;

    // Reading and writing battle files, kept under these names for their callers.
    static std::string Parse(const std::string& file, Script& out) { return Script::Parse(file, out); }
    static std::string ParseText(const std::string& text, const std::string& file, Script& out) {
        return Script::ParseText(text, file, out);
    }
    static nlohmann::json ToJson(const Script& script) { return Script::ToJson(script); }
    static std::vector<int> KeyCodes(const std::string& keys) { return Script::KeyCodes(keys); }
    static double AsFloat(double d) { return Script::AsFloat(d); }
    // True when a screenshot could not be saved (the run still finishes).
    bool shotFailed() const { return shotFailed_; }

    explicit BattleRunner(Script script, ShotFn shoot = {})
        : script_(std::move(script)), shoot_(std::move(shoot)), summary_(script_.seconds) {}
    ~BattleRunner();
    BattleRunner(const BattleRunner&) = delete;
    BattleRunner& operator=(const BattleRunner&) = delete;
    // Places every item; returns the error (an item that does not exist or cannot be placed) or empty.
    std::string PlaceAll();
    // One frame of bookkeeping after the engine ran it; false once the battle is over.
    bool AfterFrame();
    nlohmann::json Summary() const { return summary_.ToJson(); }

    const Script& script() const { return script_; }
    std::optional<Team> winner() const { return summary_.winner(); }
    // A placement the game refused once the scene had set up (dungeon coins or locks); empty when none.
    const std::string& error() const { return error_; }
    bool ended() const { return ended_; }

    static constexpr float kObjectSampleDelay = 5;

private:
    std::string Place(const Placement& p);
    std::string PlaceCustom(const Placement& p);
    std::string PlacePickUp(const WeaponData& data, const Placement& p, Team team);
    std::string PlaceRide(const WeaponData& data, const Placement& p, Team team);
    std::string PlaceHazard(const WeaponData& data, const Placement& p, Team team);
    void Listen();
    void WatchForDraw();
    void WatchFightRefusal();
    bool RefusedWithNothingLeft() const;
    void PressFight();
    void RunTaps();
    void TakeShots();
    // Where a tap lands; empty when its UI object is not there.
    std::optional<engine::Vec2> TapPoint(const Tap& tap) const;

    std::string PlaceCapped();
    std::string LoadLayout();
    std::string PlayReplay();
    void TakeLateShots();
    // Dungeon placements go through the player's tap path once the level has set its coins.
    std::string PlaceInDungeon();
    std::string PlaceWhenReady(BattleController& battle);
    std::string PlaceByTap(const Placement& p, size_t index);
    void RunBuys();
    void WatchEndlessWar();

    Script script_;
    ShotFn shoot_;
    BattleSummary summary_;
    bool shotFailed_ = false;
    size_t nextTap_ = 0, nextShot_ = 0;
    std::optional<engine::Vec2> lifting_;  // a tap pressed earlier, released at liftAt_
    double liftAt_ = 0;
    void PressKeys(const Tap& tap);
    void WatchRematch();
    void Record(const WeaponData& data, const Placement& p, Team team, engine::GameObject* go);
    engine::Ref<engine::Component> rematchSeen_;
    bool fightPressed_ = false;
    bool ended_ = false;
    engine::Ref<BattleController> subscribedTo_;
    bool placed_ = false;
    std::vector<float> nextBuy_;
    std::string error_;
    std::optional<double> foughtAt_;
    engine::Ref<SpawnItemController> spawner_;  // whose placements are followed
    engine::EventToken placedToken_ = 0;
    engine::Ref<StalemateWatchdog> watchedFor_;
    engine::Ref<engine::Component> refusalsFrom_;
    engine::EventToken toastToken_ = 0;
    static constexpr float kSlowest = 4;  // real seconds per game second at the slowest speed
};
