// --runs as a batch runner: its children stop with it, a run that hangs or crashes is told at once, and its
// own scratch folders do not outlive it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>

#include "app/StopSignal.h"
#include "app/WinRateRuns.h"
#include "tests/support/TempDataFolder.h"

namespace fs = std::filesystem;

namespace {
// A stand-in for the game: each run writes its pid, then does what its seed ($6) says.
std::string FakeGame(const TempDataFolder& data, const std::string& bySeed) {
    const std::string file = data.Path("fake-game.sh");
    // The script writes $$, its own shell's pid; an arm that uses exec keeps that pid, so the file
    // then names the sleeping process itself. A seed without an arm falls to the last pattern,
    // prints a BlueTeam win and exits 0. The temporary stream closes at the end of this statement,
    // so the script is complete before it runs.
    std::ofstream(file) << "#!/bin/sh\necho $$ > " << data.Path("pid.") << "$6\ncase \"$6\" in\n" << bySeed
                        << "\n*) echo '{\"winner\":\"BlueTeam\",\"draw\":false,\"ended_at\":1}';;\nesac\n";
    // A file made by ofstream has no execute bit, and the batch starts this one as a program.
    fs::permissions(file, fs::perms::owner_all);
    return file;
}

// Signal 0 only asks whether the pid exists. A zombie still answers, so false means the process
// was also reaped.
bool Alive(pid_t pid) { return ::kill(pid, 0) == 0; }

// Polls for about 5 s (500 tries of 10 ms). The shell creates the file before echo fills it, so an
// empty file counts as not ready. Returns 0 on giving up, which callers must reject: kill with pid
// 0 addresses the caller's own process group.
pid_t PidOf(const TempDataFolder& data, int seed) {
    for (int i = 0; i < 500; ++i) {
        std::ifstream in(data.Path("pid." + std::to_string(seed)));
        pid_t pid = 0;
        if (in >> pid) return pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}

bool GoneWithin(pid_t pid, int seconds) {
    for (int i = 0; i < seconds * 100; ++i) {
        // A killed run whose parent died is reaped by init; until then it may be a zombie.
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string all;
        std::getline(stat, all);
        // In the stat line the state letter follows the bracketed command name, as in "(sleep) Z
        // ". Once the process is gone the line stays empty and the signal check decides.
        if (!Alive(pid) || all.find(") Z ") != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

struct Ran {
    int rc;
    std::string err;
    double seconds;
};
Ran RunCaptured(WinRateRuns& runs, uint64_t seed, int n, int parallel) {
    auto start = std::chrono::steady_clock::now();
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    int rc = runs.Run(seed, n, parallel);
    testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    return {rc, err, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
}
}  // namespace

// Until the run with seed 3 has started, so that there is one to stop.
#define WAIT_FOR_3 "while [ ! -s \"$(dirname $0)/pid.3\" ]; do sleep 0.01; done;"

// A run that hangs or crashes fails the count at once, named by its seed, and the others are stopped with it.
TEST(WinRateRunsProcessTest, AHungOrCrashedRunFailsAtOnceAndTheOthersStop) {
    struct Case {
        const char* name;
        const char* bySeed;
        double timeout;
        const char* says;
    } cases[] = {
        {"hangs", "2) exec sleep 300;;\n3) exec sleep 300;;", 1, "seed 2 did not end within 1 s (--run-timeout)"},
        {"crashes", "2) " WAIT_FOR_3 " kill -SEGV $$;;\n3) exec sleep 300;;", 600, "seed 2 printed no summary, killed by signal 11"},
        {"ends badly", "2) " WAIT_FOR_3 " echo '{\"winner\":null,\"ended_at\":1}'; echo 'the last word' >&2; exit 3;;\n3) exec sleep 300;;",
         600, "seed 2 printed its summary but ended with exit code 3 (the last word)"},
    };
    for (const Case& c : cases) {
        TempDataFolder data;
        WinRateRuns runs(FakeGame(data, c.bySeed), "battle.json", {}, c.timeout);
        // Seeds 1, 2 and 3 run side by side: 1 wins through the default arm, 2 misbehaves and 3
        // sleeps for 300 s.
        Ran ran = RunCaptured(runs, 1, 3, 3);
        EXPECT_EQ(ran.rc, 1) << c.name;
        EXPECT_NE(ran.err.find(c.says), std::string::npos) << c.name << ": " << ran.err;
        EXPECT_LT(ran.seconds, 60) << c.name << ": the sleeping run was not waited for";
        pid_t other = PidOf(data, 3);
        ASSERT_GT(other, 0) << c.name;
        // There is no grace period here: by the time Run returns, the other run must be both
        // killed and reaped.
        EXPECT_FALSE(Alive(other)) << c.name << ": the run still going was stopped";
    }
}

// However the batch itself ends (a closed terminal, kill -9), no run goes on without it.
TEST(WinRateRunsProcessTest, TheRunsDieWithTheBatch) {
    // The first two signals can be handled, so the batch can tidy up; SIGKILL cannot be caught.
    for (int sig : {SIGHUP, SIGTERM, SIGKILL}) {
        TempDataFolder data;
        const std::string tmp = data.Path("tmp");
        fs::create_directories(tmp);
        const std::string game = FakeGame(data, "1) exec sleep 300;;\n2) exec sleep 300;;");
        pid_t batch = ::fork();
        ASSERT_GE(batch, 0);
        // The child leaves through _exit, or it would carry on with the parent's tests and exit
        // handlers.
        if (batch == 0) {
            ::setenv("TMPDIR", tmp.c_str(), 1);
            StopSignal::Install();
            WinRateRuns runs(game, "battle.json", {}, 600);
            ::_exit(runs.Run(1, 2, 2));
        }
        // Both pid files prove that the runs are going and, since Install comes before Run, that
        // the signal handling is in place.
        pid_t run1 = PidOf(data, 1), run2 = PidOf(data, 2);
        ASSERT_GT(run1, 0);
        ASSERT_GT(run2, 0);
        ::kill(batch, sig);
        int status = 0;
        ::waitpid(batch, &status, 0);
        EXPECT_TRUE(GoneWithin(run1, 10)) << "signal " << sig;
        EXPECT_TRUE(GoneWithin(run2, 10)) << "signal " << sig;
        if (sig != SIGKILL) {
            // A handled signal ends in an ordinary exit: 129 for SIGHUP (1), 143 for SIGTERM (15).
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + sig) << "signal " << sig;
            EXPECT_TRUE(fs::is_empty(tmp)) << "signal " << sig << ": its scratch folder is removed";
            continue;
        }
        EXPECT_FALSE(fs::is_empty(tmp)) << "kill -9 leaves no time to tidy up";
        ::setenv("TMPDIR", tmp.c_str(), 1);
        WinRateRuns next(FakeGame(data, ""), "battle.json", {}, 600);
        Ran ran = RunCaptured(next, 1, 1, 1);
        ::unsetenv("TMPDIR");
        EXPECT_EQ(ran.rc, 0) << ran.err;
        EXPECT_TRUE(fs::is_empty(tmp)) << "the next batch removes what the killed one left";
    }
}

TEST(WinRateRunsProcessTest, BadBatchesAreOneLine) {
    TempDataFolder data;
    // Built before TMPDIR is changed, so the folder has to be looked up when Run is called.
    WinRateRuns runs(FakeGame(data, ""), "battle.json", {}, 600);
    ::setenv("TMPDIR", data.Path("no-such-folder").c_str(), 1);
    Ran noTmp = RunCaptured(runs, 1, 2, 2);
    ::unsetenv("TMPDIR");
    EXPECT_EQ(noTmp.rc, 1);
    EXPECT_NE(noTmp.err.find("TMPDIR names " + data.Path("no-such-folder") + ", which is not a folder"), std::string::npos)
        << noTmp.err;
    EXPECT_EQ(std::count(noTmp.err.begin(), noTmp.err.end(), '\n'), 1) << noTmp.err;

    // Two runs from the largest seed would need that seed plus one, which wraps to 0; pid.0 would
    // betray such a run.
    Ran wraps = RunCaptured(runs, std::numeric_limits<uint64_t>::max(), 2, 1);
    EXPECT_EQ(wraps.rc, 2);
    EXPECT_NE(wraps.err.find("would pass the largest seed"), std::string::npos) << wraps.err;
    EXPECT_FALSE(fs::exists(data.Path("pid.0"))) << "no run was started";
    Ran last = RunCaptured(runs, std::numeric_limits<uint64_t>::max(), 1, 1);
    EXPECT_EQ(last.rc, 0) << "the largest seed itself is a seed: " << last.err;
}
