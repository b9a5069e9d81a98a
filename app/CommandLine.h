#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the command line asked for. Parse errors carry one message naming the option.
struct CommandLine {
    bool help = false;
    bool headless = false;
    std::optional<int> scene;
    std::optional<uint64_t> seed;
    std::optional<long> frames;
    std::string screenshot;
    std::string battle;
    std::string replay;                 // a saved replay to watch in the viewer
    std::optional<double> replayAt;     // with --replay: open it at this second of the fight
    std::string content;                // another content folder in place of the built-in one
    std::string units;                  // the player's own units read from here, not the data folder
    std::optional<double> hashEvery;    // seconds of game time between world hashes
    std::optional<int> runs;            // with --battle: this many seeds in child processes, then a win-rate tally
    std::optional<double> runTimeout;   // with --runs: real seconds a run may take before it fails the count
    bool modsOff = false;               // --mods off: none of the data folder's mod packs
    std::vector<std::string> mods;      // --mod DIR: a pack to check (with --check-content) or to load
    bool listItems = false;
    bool checkContent = false;
    bool profile = false;
    std::optional<int> cap;  // fighters a side the sandbox takes, above its own setting for stress runs

    static constexpr int kMaxCap = 1000;
    static constexpr int kMaxRuns = 100000;
    static constexpr double kMaxRunTimeout = 7 * 24 * 3600;
    std::optional<std::string> ads;  // off | fill | fail
    bool offline = false;
    bool verbose = false;  // print the detail lines of the log (each placement, ...)
    // Given by --runs to its children: the parent has loaded every content file already, so they load
    // only what their battle uses.
    bool contentChecked = false;

    static std::string Usage();
    // Returns the error message, or empty when the arguments are good.
    std::string Parse(const std::vector<std::string>& args);
};
