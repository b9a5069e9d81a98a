#pragma once
#include <nlohmann/json.hpp>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/battle/BattleLayout.h"

// A fought sandbox battle as it can be fought again, frame for frame: the armies as they stood at Fight with
// the battle's seed, and what the player did during the fight, each at its step (game frames of 1/60 s
// counted from the frame the battle was laid out). A replay file is a battle file:
//   {"format": 1, "seconds": 80, "after_end": 1, "replay": {"battle_seed": N, "fight_time": 2.5, ...}, "#check": N}
class Replay {
public:
    static constexpr int kFormat = 1;
    static constexpr double kFrame = 1.0 / 60.0;  // a step: one game frame
    static constexpr long kMaxSteps = 3600L * 60;
    static constexpr double kMaxClock = 3600;  // a battle file's times end here
    static constexpr double kEndMargin = 5;    // seconds a replay's run goes on past its fight

    struct Action {
        enum class Kind { Place, Clock, TakeAway, PutBack };
        Kind kind = Kind::Place;
        long step = 0;
        const WeaponData* item = nullptr;  // Place: the item tapped onto the field ...
        engine::Vec2 at{};                 // ... at this world point
        float scale = 1;                   // Clock: the game's speed from the next frame on
        bool paused = false;
        size_t record = 0;                 // TakeAway, PutBack: a unit of the layout, or after them the fight's
                                           // placements in the order they were made
    };

    uint64_t battleSeed = 0;
    bool combat = true;       // both sides had had fighters when Fight was pressed
    double fightTime = 0;     // game time of the frame the battle was laid out in
    float scale = 1;          // the clock as the battle started
    bool paused = false;
    long steps = 0;           // from the battle's start to its end (the end screen)
    BattleLayout layout;
    std::vector<Action> actions;  // in step order

    // The "replay" object of a replay file.
    nlohmann::json ToJson() const;
    // Reads a whole replay file's document (format, checksum, the "replay" object); what is wrong, or empty.
    static std::string FromDocument(const nlohmann::json& doc, Replay& out);
    // The whole file: a battle file that plays this battle, checksummed.
    nlohmann::json ToDocument() const;
    // Reads a replay file (a regular file of bounded size); one message naming the file and the fault, or empty.
    static std::string Read(const std::string& file, Replay& out);

    // Game seconds of the fight after `step` steps (pauses and the speed as the player set them).
    double GameTimeAt(long step) const;
    // The first step at which the fight has run `seconds` of game time (clamped to the replay).
    long StepAt(double seconds) const;
    double duration() const { return GameTimeAt(steps); }
    // Seconds a replay's run needs from its battle's start (a paused fight counted at the slowest speed's share).
    double RunLength() const { return std::max(duration(), steps * kFrame / 4) + kEndMargin; }
    // Whether its run can start the battle at the recorded game time, within a battle file's hour.
    bool KeepsClock() const { return fightTime + RunLength() <= kMaxClock; }

private:
    template <class Stop>
    long Walk(Stop&& stop, double& t) const;
    static std::string ReadUnits(const nlohmann::json& units, std::vector<BattleLayout::Unit>& out);
    static std::string ReadUnit(const nlohmann::json& u, size_t count, BattleLayout::Unit& out);
    static std::string ReadActions(const nlohmann::json& actions, std::vector<Action>& out);
    static nlohmann::json UnitJson(const BattleLayout::Unit& u);
};
