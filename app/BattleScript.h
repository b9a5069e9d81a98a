#pragma once
#include <nlohmann/json.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/replay/Replay.h"
#include "game/sandbox/PlaceList.h"

// A battle file as read: placements as a tap would make them, an optional Fight press, taps, screenshots
// and purchases, each at its time.
//   {"seed": 7, "seconds": 60, "fight_at": 2.0, "after_end": 3, "scene": 1, "level": 0,
//    "place": [{"item": "Ragdoll", "x": -6, "y": 0}, ...],
//    "taps": [{"at": 2.5, "x": 640, "y": 360}, {"at": 3, "ui": "FightButton"}],
//    "screenshots": [{"at": 10, "file": "a.png"}],
//    "buys": [{"at": 3, "item": "Knight", "every": 5}]}
// Taps are in canvas pixels of the 1280 x 720 frame or at the centre of the first active UI object of that name.
struct BattleScript {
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
    std::optional<Replay> replay;  // a saved replay: its battle in place of "place" and Fight

    static constexpr double kFieldHalfWidth = PlaceList::kFieldHalfWidth, kFieldHeight = PlaceList::kFieldHeight;
    static constexpr double kMaxTime = 3600;  // seconds, for every time in the file
    static constexpr double kMaxScreen = 100000;  // pixels, for taps

    // Reads a battle file; returns the error message (naming the file and the fault) or empty.
    static std::string Parse(const std::string& file, BattleScript& out);
    static std::string ParseText(const std::string& text, const std::string& file, BattleScript& out);
    // The script as a battle file; reading it back gives the same script.
    static nlohmann::json ToJson(const BattleScript& script);
    // "ctrl+z" as the keys pressed together (SDL key codes); empty when a name is not a key.
    static std::vector<int> KeyCodes(const std::string& keys);
    // Where a screenshot the file asks for is saved: beside the battle file (its name was checked on reading).
    static std::string ShotPath(const std::string& battleFile, const std::string& shot);
    // A relative .png name without "..": the battle file's folder or below.
    static bool ShotNameOk(const std::string& file);
    // A number as the script keeps it: rounded to a float when it fits one.
    static double AsFloat(double d);

private:
    static bool TimeOk(const nlohmann::json& v);
    static std::string ParseSeed(const nlohmann::json& v, uint64_t& out);
    static std::string ParseTap(const nlohmann::json& t, const std::string& where, Tap& tap);
    static std::string ParseTaps(const nlohmann::json& doc, const std::string& file, BattleScript& out);
    static std::string ParseShots(const nlohmann::json& doc, const std::string& file, BattleScript& out);
    static std::string ParseBuys(const nlohmann::json& doc, const std::string& file, BattleScript& out);
};
