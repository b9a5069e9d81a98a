#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/GameTypes.h"

class ActorController;
class BodyPath;
class WeaponData;

// A scripted battle without a window: placements as a tap would make them, an optional Fight press, then
// frames until the first winner or the time limit, and a summary per fighter.
//   {"seed": 7, "seconds": 60, "fight_at": 2.0, "scene": 1,
//    "place": [{"item": "Ragdoll", "x": -6, "y": 0}, ...]}
class BattleRunner {
public:
    struct Placement {
        std::string item;
        float x = 0, y = 0;
    };
    struct Script {
        uint64_t seed = 1;
        float seconds = 60;
        std::optional<float> fightAt;
        int scene = 1;
        std::vector<Placement> place;
    };

    // Reads a battle file; returns the error message (naming the file and the fault) or empty.
    static std::string Parse(const std::string& file, Script& out);
    static std::string ParseText(const std::string& text, const std::string& file, Script& out);

    explicit BattleRunner(Script script) : script_(std::move(script)) {}
    // Places every item; returns the error (an item that does not exist or cannot be placed) or empty.
    std::string PlaceAll();
    // One frame of bookkeeping after the engine ran it; false once the battle is over.
    bool AfterFrame();
    nlohmann::json Summary() const;

    const Script& script() const { return script_; }
    std::optional<Team> winner() const { return winner_; }
    bool ended() const { return ended_; }

private:
    struct Fighter {
        std::string item;
        Team team = Team::BlueTeam;
        engine::Ref<ActorController> controller;
        engine::Ref<engine::Transform> body;
        std::vector<std::pair<engine::Ref<BodyPath>, int>> parts;  // part, last health seen
        int damageTaken = 0;
        float startX = 0, lastX = 0;
        float maxTilt = 0;
        std::optional<float> diedAt;
    };
    std::string Place(const Placement& p);
    void Track(Fighter& f) const;
    void PressFight();

    Script script_;
    std::vector<Fighter> fighters_;
    std::optional<Team> winner_;
    std::optional<float> endedAt_;
    bool fightPressed_ = false;
    bool ended_ = false;
    bool subscribed_ = false;
};
