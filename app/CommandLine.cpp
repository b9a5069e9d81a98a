/*
 * Turns the program's arguments into the fields of CommandLine and holds the help text. Parse
 * works in two passes of judgement: a loop reads the options left to right, checking each value
 * alone, and the tests after it refuse combinations that make no sense together. The first problem
 * found ends the parse with its message, and an empty string means success. Nothing is started or
 * opened here; the caller acts on the fields.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

#include "engine/core/Portable.h"
#include "engine/platform/Host.h"

namespace {
// The whole string must be the number. from_chars stops at the first character it can't use, so
// "12x" leaves end short of the string's end and fails, although out already holds 12. Leading
// spaces and a plus sign are refused, a value too large for T sets ec, and a minus sign is refused
// when T is unsigned.
template <class T>
bool ParseWhole(const std::string& s, T& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}
// The isfinite test keeps infinities and NaN out, so the range checks of the callers compare
// ordinary numbers.
bool ParseNumber(const std::string& s, double& out) {
    return engine::ParseDouble(s, out) && std::isfinite(out);
}
}  // namespace

// This text and the chain of option tests in Parse are kept in step by hand: a new option needs an
// entry in both.
std::string CommandLine::Usage() {
    return "usage: battle-sandbox [options]\n"
           "  (no options)        open the game window at the main menu\n"
           "  --headless          run without a window (tests, benchmarks, scripted battles)\n"
           "  --scene N           start in scene N of the build list (0 is the main menu)\n"
           "  --seed N            seed the random generator (same seed, same battle)\n"
           "  --frames N          run N frames, then exit (1/60 s each)\n"
           "  --screenshot FILE   save the last frame as a PNG\n"
           "  --battle FILE       play the scripted battle in FILE (in the window; --headless without one)\n"
           "                      and print a JSON summary\n"
           "  --replay FILE       watch a saved replay in the viewer (replays/NAME.json in the data folder)\n"
           "  --replay-at S       with --replay: open it at S seconds of the fight\n"
           "  --runs N            with --battle: play it headless with N seeds (its seed and on), in parallel\n"
           "                      over the cores, and print the wins per side, draws and the blue win rate\n"
           "  --run-timeout S     with --runs: a run still going after S real seconds fails the count\n"
           "                      (default 600 + 10 times the battle's seconds and after_end)\n"
           "  --hash-every S      print the world hash every S seconds of game time (headless or --battle)\n"
           "  --content DIR       read content from DIR instead of the built-in folder\n"
           "  --units DIR         read the player's own units (custom:NAME) from DIR instead of the data folder\n"
           "  --list-items        print every item of the bar, one JSON object a line\n"
           "  --check-content     load every item, template, scene and sprite; one line per fault\n"
           "  --mods on|off       load the mod packs of the data folder (on, the default) or none of them\n"
           "  --mod DIR           load the mod pack in DIR too; with --check-content check that pack alone\n"
           "  --profile           with --battle: add frame timing to the summary; in a window F3 shows it\n"
           "  --cap N             let each team hold up to N fighters (stress runs; the sandbox's own cap is 20)\n"
           "  --ads MODE          advertising: off, fill (ads load and show) or fail (every load fails);\n"
           "                      headless runs default to off, the window to content/config.json\n"
           "  --offline           run as if the device had no internet: no advertisement shows\n"
           "  --verbose           also print the log's detail lines (each placement, ...)\n"
           "  --content-checked   skip the start-up load of every content file (--runs gives it to its runs)\n"
           "  --help              show this text\n";
}

// Expects the arguments without the program name, since the element at index 0 is already read as
// an option. Fields are not reset first, and those set before an error keep their values, so the
// result counts only when the returned string is empty.
std::string CommandLine::Parse(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves i onto it, so the loop's own ++i then passes over it.
        // It is taken whatever it looks like: "--seed --headless" hands "--headless" to the seed's
        // number check, which refuses it.
        auto value = [&](std::string& out) -> std::string {
            if (i + 1 >= args.size()) return a + " needs a value";
            out = args[++i];
            return "";
        };
        std::string v, err;
        // Help only sets a flag and the loop goes on, so a bad option after it still returns an
        // error.
        if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--scene") {
            if (!(err = value(v)).empty()) return err;
            int n = 0;
            if (!ParseWhole(v, n) || n < 0) return "--scene expects a scene number (0 or more), got '" + v + "'";
            // The parsed number goes through a local and reaches the optional only once it is
            // accepted. Scene 0 therefore stays distinct from no scene given.
            scene = n;
        } else if (a == "--seed") {
            if (!(err = value(v)).empty()) return err;
            uint64_t n = 0;
            // No lower bound is tested because n is unsigned: "-1" already fails in ParseWhole,
            // and any value that fits 64 bits is a seed.
            if (!ParseWhole(v, n)) return "--seed expects a whole number (0 or more), got '" + v + "'";
            seed = n;
        } else if (a == "--frames") {
            if (!(err = value(v)).empty()) return err;
            long n = 0;
            if (!ParseWhole(v, n) || n < 1) return "--frames expects a number of frames (1 or more), got '" + v + "'";
            frames = n;
        } else if (a == "--screenshot") {
            if (!(err = value(screenshot)).empty()) return err;
            // An empty string in this field means the option was not given, so an explicit empty
            // argument has to be refused here. The same holds for the other file and folder
            // options.
            if (screenshot.empty()) return "--screenshot needs a file name";
        } else if (a == "--battle") {
            if (!(err = value(battle)).empty()) return err;
            if (battle.empty()) return "--battle needs a file name";
        } else if (a == "--replay") {
            if (!(err = value(replay)).empty()) return err;
            if (replay.empty()) return "--replay needs a file name";
        } else if (a == "--replay-at") {
            if (!(err = value(v)).empty()) return err;
            double s = 0;
            if (!ParseNumber(v, s) || !(s >= 0 && s <= 3600))
                return "--replay-at expects seconds of the fight from 0 to 3600, got '" + v + "'";
            replayAt = s;
        } else if (a == "--runs") {
            if (!(err = value(v)).empty()) return err;
            int n = 0;
            if (!ParseWhole(v, n) || n < 1 || n > kMaxRuns)
                return "--runs expects a number of runs (1 to " + std::to_string(kMaxRuns) + "), got '" + v + "'";
            runs = n;
        } else if (a == "--run-timeout") {
            if (!(err = value(v)).empty()) return err;
            double s = 0;
            // The cast to int makes the message print the limit as 604800, without the decimals
            // to_string gives a double.
            if (!ParseNumber(v, s) || !(s >= 1 && s <= kMaxRunTimeout))
                return "--run-timeout expects real seconds from 1 to " + std::to_string(int(kMaxRunTimeout)) + ", got '" + v + "'";
            runTimeout = s;
        } else if (a == "--content") {
            if (!(err = value(content)).empty()) return err;
            if (content.empty()) return "--content needs a folder";
        } else if (a == "--units") {
            if (!(err = value(units)).empty()) return err;
            if (units.empty()) return "--units needs a folder";
        } else if (a == "--hash-every") {
            if (!(err = value(v)).empty()) return err;
            double s = 0;
            if (!ParseNumber(v, s) || !(s >= 0.02 && s <= 3600))
                return "--hash-every expects seconds from 0.02 to 3600, got '" + v + "'";
            hashEvery = s;
        } else if (a == "--mods") {
            if (!(err = value(v)).empty()) return err;
            if (v != "on" && v != "off") return "--mods expects on or off, got '" + v + "'";
            // A repeated switch overrides the earlier one: "--mods off --mods on" leaves modsOff
            // false.
            modsOff = v == "off";
        } else if (a == "--mod") {
            if (!(err = value(v)).empty()) return err;
            if (v.empty()) return "--mod needs a folder";
            // Unlike the single-valued options, this one collects: each use adds a folder, in the
            // order given.
            mods.push_back(v);
        } else if (a == "--list-items") {
            listItems = true;
        } else if (a == "--check-content") {
            checkContent = true;
        } else if (a == "--profile") {
            profile = true;
        } else if (a == "--cap") {
            if (!(err = value(v)).empty()) return err;
            int n = 0;
            if (!ParseWhole(v, n) || n < 1 || n > kMaxCap)
                return "--cap expects a number of fighters a side (1 to " + std::to_string(kMaxCap) + "), got '" + v + "'";
            cap = n;
        } else if (a == "--ads") {
            if (!(err = value(v)).empty()) return err;
            if (v != "off" && v != "fill" && v != "fail") return "--ads expects off, fill or fail, got '" + v + "'";
            ads = v;
        } else if (a == "--offline") {
            offline = true;
        } else if (a == "--verbose") {
            verbose = true;
        } else if (a == "--content-checked") {
            contentChecked = true;
        } else {
            // A bare word ends up here too, as no option takes a value without its name before it.
            return "unknown option '" + a + "' (see --help)";
        }
    }
    // The combinations are tested after the loop so that the order of the options doesn't matter.
    if (checkContent && mods.size() > 1) return "--check-content checks one pack at a time: give --mod once";
    if (!replay.empty() && (!battle.empty() || runs))
        return "--replay watches a replay in its viewer; to play it as a battle file use --battle FILE";
    // An optional tests true when it holds a value, even zero, so "--replay-at 0" without a replay
    // is refused as well.
    if (replayAt && replay.empty()) return "--replay-at needs --replay FILE";
    if (runs && battle.empty()) return "--runs needs --battle FILE (the battle to play with each seed)";
    if (runTimeout && !runs) return "--run-timeout needs --runs N (it limits each of the runs)";
    // Each run is a child of its own, and these would be lost or clash between them.
    if (runs && !screenshot.empty()) return "--runs cannot pass on --screenshot (every run would write the one file); play one seed for it";
    if (runs && hashEvery) return "--runs cannot pass on --hash-every (the runs print only their summaries); play one seed for it";
    if (runs && profile) return "--runs cannot pass on --profile (the runs print only their summaries); play one seed for it";
    if (runs && frames) return "--runs cannot pass on --frames (each run plays until its battle ends); set \"seconds\" in the battle file";
    // Tested after the combinations, so a mistake in the options is reported first, even where
    // processes can't be started.
    if (runs && !engine::Host::canStartProcesses)
        return "--runs is not available in the browser build (it plays its seeds in processes of their own); "
               "use the desktop build";
    if (runs) headless = true;  // the runs play in child processes; this one only counts them
    return "";
}
