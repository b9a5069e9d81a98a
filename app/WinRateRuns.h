#pragma once
#include <nlohmann/json.hpp>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// One battle file played over many seeds, each in a headless child process of its own (the engine holds one
// world per process), as many at once as the machine has cores, and a tally of who won. Each child gets a
// fresh data folder, so no run sees what another stored and the player's own settings stay as they are.
class WinRateRuns {
public:
    // What one run's summary says.
    struct Outcome {
        uint64_t seed = 0;
        std::string winner;  // "BlueTeam", "RedTeam" or empty
        bool draw = false;
        double duration = 0;  // game seconds from Fight to the end (from the start when nobody pressed Fight)
        double endedAt = 0;   // game seconds the run played until the battle ended
    };
    struct Tally {
        int runs = 0, blueWins = 0, redWins = 0, draws = 0;
        double meanDuration = 0;
        std::pair<double, double> blueRate95{0, 1};
    };

    // Wilson score interval of wins out of n at 95 % (z = 1.96); n > 0.
    static std::pair<double, double> Wilson(int wins, int n, double z = 1.959964);
    static Tally Count(const std::vector<Outcome>& outcomes);
    // The tally line, its fields in a fixed order.
    static nlohmann::ordered_json ToJson(const Tally& tally);
    static nlohmann::ordered_json ToJson(const Outcome& outcome);
    // Reads the summary (the last line that is a JSON object) of a run's output; empty, or what is wrong.
    static std::string ReadOutcome(const std::string& output, Outcome& out);

    // `program` is this game's binary; `passOn` are options every child gets (content folder, team cap, ...).
    // A run still going after `timeout` seconds is stopped and fails the count.
    WinRateRuns(std::string program, std::string battle, std::vector<std::string> passOn, double timeout = 3600)
        : program_(std::move(program)), battle_(std::move(battle)), passOn_(std::move(passOn)),
          timeout_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeout))) {}
    // Plays seeds firstSeed, firstSeed + 1, ...; prints one line per run in seed order and the tally last.
    // Returns the exit code: 0, 1 when a run failed (told as soon as it does), 2 when the seeds would pass
    // 2^64 - 1, 128 + signal when stopped.
    int Run(uint64_t firstSeed, int runs, int parallel);
    // Cores this process may run on.
    static int Cores();

private:
    using Clock = std::chrono::steady_clock;
    struct Child {
        int pid = 0;
        size_t index = 0;
        Clock::time_point deadline;
    };
    static constexpr int kTimedOut = -1;  // in place of a wait status
    bool Spawn(size_t index, uint64_t seed, std::vector<Child>& running, std::string& err);
    [[noreturn]] static void ExecChild(pid_t parent, char* const argv[], char* const envp[], const char* out,
                                       const char* err);
    bool MakeScratch();
    static void RemoveStaleScratch(const std::filesystem::path& tmp);
    std::optional<std::pair<Child, int>> NextEnded(std::vector<Child>& running);
    // Empty for a run that printed its summary, else the message naming it.
    std::string Failure(const Child& child, int status, Outcome& outcome) const;
    std::string Collect(const Child& child, uint64_t seed, Outcome& out) const;
    std::string OutFile(size_t index) const;
    std::string ErrFile(size_t index) const;
    std::string DataFolder(size_t index) const;
    void StopAll(std::vector<Child>& running) const;

    std::string program_, battle_;
    std::vector<std::string> passOn_;
    Clock::duration timeout_;
    uint64_t firstSeed_ = 0;
    std::string scratch_;  // a temporary folder for the children's output and data folders
};
