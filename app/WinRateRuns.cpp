/*
 * Spreads one battle over consecutive seeds in child processes and turns their printed summaries
 * into a tally with a confidence interval. Run makes a scratch folder, keeps up to the allowed
 * number of children going through Spawn, and waits in NextEnded for one to end or overrun.
 * Failure then judges that child from its wait status and its captured output, and a good outcome
 * is stored under the run's index. That index ties everything together: the seed, the output
 * files, the data folder and the place in the printed order. The children must be gone before the
 * scratch folder is removed, since they write into it.
 */
#include "app/WinRateRuns.h"

#include <fcntl.h>
#include <sched.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <regex>
#include <sstream>
#include <thread>

#include "app/StopSignal.h"

// POSIX leaves the declaration of environ to the program; Spawn copies the children's environment
// from it.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// The scale sets the decimals kept: 1000 turns 12.34567 into 12.346.
double Round(double v, double scale) { return std::round(v * scale) / scale; }

// A file that cannot be opened reads as empty text, so a child that ended before making its output
// file is reported as having printed no summary.
std::string ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The last non-empty line, for a failed run's message.
std::string LastLine(const std::string& text) {
    // For "a\nb\n\n" the last character that is no newline is b at 2 and the newline before it is
    // at 1, so one character from 2 is returned. Text of newlines alone gives an empty string.
    size_t end = text.find_last_not_of("\n");
    if (end == std::string::npos) return "";
    size_t start = text.rfind('\n', end);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// Takes a real wait status; Failure deals with kTimedOut before it calls this.
std::string ExitText(int status) {
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return "exit code " + std::to_string(WEXITSTATUS(status));
}
}  // namespace

// Unlike the plain p ± error, the interval keeps a width when every run went one way: 10 wins of
// 10 give about 0.72 to 1, not 1 to 1. n is a divisor, so Count calls this only when there are
// runs.
std::pair<double, double> WinRateRuns::Wilson(int wins, int n, double z) {
    const double p = static_cast<double>(wins) / n, z2 = z * z;
    const double denom = 1 + z2 / n;
    const double centre = (p + z2 / (2.0 * n)) / denom;
    const double half = z * std::sqrt(p * (1 - p) / n + z2 / (4.0 * n * n)) / denom;
    // Rounding could push a bound a hair past 0 or 1, so both are clamped.
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

WinRateRuns::Tally WinRateRuns::Count(const std::vector<Outcome>& outcomes) {
    Tally t;
    t.runs = static_cast<int>(outcomes.size());
    double total = 0;
    for (const Outcome& o : outcomes) {
        if (o.winner == "BlueTeam") ++t.blueWins;
        else if (o.winner == "RedTeam") ++t.redWins;
        else ++t.draws;  // a stalemate, or a run that reached its time limit without a winner
        total += o.duration;
    }
    // With no runs the mean stays 0 and the interval its default of 0 to 1, which avoids dividing
    // by zero. Draws stay in the divisor: 6 blue wins, 3 red wins and 1 draw are rated as 6 of 10.
    if (t.runs > 0) {
        t.meanDuration = total / t.runs;
        t.blueRate95 = Wilson(t.blueWins, t.runs);
    }
    return t;
}

nlohmann::ordered_json WinRateRuns::ToJson(const Tally& t) {
    return {{"runs", t.runs},
            {"blue_wins", t.blueWins},
            {"red_wins", t.redWins},
            {"draws", t.draws},
            {"mean_duration", Round(t.meanDuration, 1000)},
            {"blue_win_rate_95", {Round(t.blueRate95.first, 10000), Round(t.blueRate95.second, 10000)}}};
}

// A run without a winner gets a JSON null rather than an empty string.
nlohmann::ordered_json WinRateRuns::ToJson(const Outcome& o) {
    return {{"seed", o.seed},
            {"winner", o.winner.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(o.winner)},
            {"draw", o.draw},
            {"duration", Round(o.duration, 1000)},
            {"ended_at", Round(o.endedAt, 1000)}};
}

// Other output may surround the summary, so the last line starting with a brace is taken. `out` is
// filled only after the required keys have been checked; its seed is not touched here.
std::string WinRateRuns::ReadOutcome(const std::string& output, Outcome& out) {
    std::istringstream lines(output);
    std::string line, last;
    while (std::getline(lines, line))
        if (!line.empty() && line.front() == '{') last = line;
    if (last.empty()) return "printed no summary";
    // With exceptions off, a malformed line gives a discarded value, which is not an object and so
    // fails the next check.
    nlohmann::json summary = nlohmann::json::parse(last, nullptr, false);
    if (!summary.is_object() || !summary.contains("winner") || !summary.value("ended_at", nlohmann::json()).is_number())
        return "printed a summary without \"winner\" and \"ended_at\"";
    out.winner = summary["winner"].is_string() ? summary["winner"].get<std::string>() : "";
    out.draw = summary.value("draw", false);
    out.endedAt = summary["ended_at"].get<double>();
    // The conditional yields a temporary copy, which the const reference keeps alive to the end of
    // the function.
    const nlohmann::json& report = summary.contains("report") ? summary["report"] : nlohmann::json();
    out.duration = report.is_object() && report.value("duration", nlohmann::json()).is_number()
                       ? report["duration"].get<double>()
                       : out.endedAt;
    return "";
}

int WinRateRuns::Cores() {
#ifndef __EMSCRIPTEN__  // the browser build has no affinity to read (and no runs to spread)
    cpu_set_t set;
    // The affinity mask counts only the cores this process is allowed, so a run confined to 2
    // cores of 16 gives 2.
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
#endif
    // hardware_concurrency may return 0 when the number is unknown, hence the floor of 1.
    return std::max(1u, std::thread::hardware_concurrency());
}

std::string WinRateRuns::OutFile(size_t index) const { return scratch_ + "/run" + std::to_string(index) + ".out"; }
std::string WinRateRuns::ErrFile(size_t index) const { return scratch_ + "/run" + std::to_string(index) + ".err"; }
std::string WinRateRuns::DataFolder(size_t index) const { return scratch_ + "/data" + std::to_string(index); }

// Straight to the program, never through a shell: the file name and options reach it as they are. Each run
// leads a process group of its own (so a stop reaches whatever it started) and dies with this process,
// however this one ends.
bool WinRateRuns::Spawn(size_t index, uint64_t seed, std::vector<Child>& running, std::string& err) {
    // This process has loaded every content file at its start, so the runs skip that.
    std::vector<std::string> args = {program_, "--headless", "--content-checked", "--battle", battle_, "--seed",
                                     std::to_string(seed)};
    args.insert(args.end(), passOn_.begin(), passOn_.end());
    // The pointers lead into the strings of `args`, which must not change or grow from here until
    // the exec. The same holds for `env` and `envp` below.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // Any inherited XDG_DATA_HOME is dropped (14 is the length of the name with its equals sign),
    // so the child sees a single value, its own folder.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "XDG_DATA_HOME=", 14) != 0) env.emplace_back(*e);
    env.push_back("XDG_DATA_HOME=" + DataFolder(index));
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    // Both paths and the parent's id are made before the fork, because the child may not allocate
    // memory and needs the id to notice that its parent has gone.
    const std::string out = OutFile(index), errFile = ErrFile(index);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        err = "cannot start " + program_ + ": " + std::strerror(errno);
        return false;
    }
    if (pid == 0) ExecChild(parent, argv.data(), envp.data(), out.c_str(), errFile.c_str());
    ::setpgid(pid, pid);  // also here, so the group exists before this process may signal it
    // The time limit counts from here, in real time on a steady clock, not in game seconds.
    running.push_back({pid, index, Clock::now() + timeout_});
    return true;
}

// In the forked child: only calls that are safe between fork and exec.
void WinRateRuns::ExecChild(pid_t parent, char* const argv[], char* const envp[], const char* out, const char* err) {
    ::setpgid(0, 0);
#ifdef PR_SET_PDEATHSIG
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // (the browser build never starts runs: it has no processes)
#endif
    // The death signal covers only a parent that ends after prctl; one that ended earlier shows as
    // a changed parent id.
    if (::getppid() != parent) ::_exit(127);  // the parent ended before the line above
    const int in = ::open("/dev/null", O_RDONLY);
    const int o = ::open(out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = ::open(err, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The child has no way to return an error, so it exits with 127, as it does when the exec
    // fails; the parent reports that code along with the missing summary.
    if (in < 0 || o < 0 || e < 0 || ::dup2(in, 0) < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0) ::_exit(127);
    ::execve(argv[0], argv, envp);
    ::_exit(127);
}

// Call it only once the child has been waited for, when its output is complete. The last line of
// its error output is added to the message as the likely cause.
std::string WinRateRuns::Collect(const Child& child, uint64_t seed, Outcome& out) const {
    out.seed = seed;
    std::string problem = ReadOutcome(ReadAll(OutFile(child.index)), out);
    if (problem.empty()) return "";
    std::string last = LastLine(ReadAll(ErrFile(child.index)));
    return "the run with seed " + std::to_string(seed) + " " + problem + (last.empty() ? "" : " (" + last + ")");
}

void WinRateRuns::StopAll(std::vector<Child>& running) const {
    // A negative id signals the whole process group. All groups are killed before the first wait,
    // so they end side by side; the waits then reap them, leaving no zombies.
    for (const Child& c : running) ::kill(-c.pid, SIGKILL);
    for (const Child& c : running) ::waitpid(c.pid, nullptr, 0);
    running.clear();
}

// Runs of a batch that was killed outright (SIGKILL leaves no time to tidy up) are removed by the next batch.
void WinRateRuns::RemoveStaleScratch(const fs::path& tmp) {
    // The number captured is the process id that MakeScratch puts in the name:
    // battle-runs.1234.aB3xYz belongs to process 1234. Nine digits at most keep it within pid_t.
    static const std::regex kScratch(R"(battle-runs\.([0-9]{1,9})\..+)");
    std::error_code ec;
    for (fs::directory_iterator it(tmp, ec), end; !ec && it != end; it.increment(ec)) {
        std::smatch m;
        const std::string name = it->path().filename().string();
        if (!std::regex_match(name, m, kScratch) || !it->is_directory()) continue;
        // Signal 0 only asks whether the process exists. Only ESRCH proves it gone; a refusal for
        // lack of permission means it is alive under another user, so the folder stays.
        if (::kill(static_cast<pid_t>(std::stol(m[1].str())), 0) == 0 || errno != ESRCH) continue;
        std::error_code rm;
        fs::remove_all(it->path(), rm);
    }
}

// The scratch folder under TMPDIR (or /tmp); false after one line saying why there is none.
bool WinRateRuns::MakeScratch() {
    std::error_code ec;
    fs::path tmp = fs::temp_directory_path(ec);
    if (ec) {
        const char* dir = std::getenv("TMPDIR");
        std::fprintf(stderr, "battle-sandbox: --runs: TMPDIR names %s, which is not a folder; make it or unset TMPDIR\n",
                     dir ? dir : "nothing usable");
        return false;
    }
    RemoveStaleScratch(tmp);
    // mkdtemp replaces the six X's in place, so `pattern` afterwards holds the real folder name.
    std::string pattern = (tmp / ("battle-runs." + std::to_string(::getpid()) + ".XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "battle-sandbox: --runs: cannot make a temporary folder in %s: %s\n", tmp.c_str(),
                     std::strerror(errno));
        return false;
    }
    scratch_ = pattern;
    return true;
}

// The run that ended, or that overran its time (then killed); nullopt while every run is still going.
std::optional<std::pair<WinRateRuns::Child, int>> WinRateRuns::NextEnded(std::vector<Child>& running) {
    for (;;) {
        // Besides a stop signal, only an empty list gives nullopt; otherwise the loop goes on
        // until there is a run to hand back.
        if (StopSignal::Requested() || running.empty()) return std::nullopt;
        int status = 0;
        // WNOHANG returns 0 at once while no child has ended, which leaves room for the deadlines
        // and the stop signal to be looked at about every 20 ms.
        const pid_t pid = ::waitpid(-1, &status, WNOHANG);
        auto it = std::find_if(running.begin(), running.end(), [pid](const Child& c) { return c.pid == pid; });
        if (pid > 0 && it != running.end()) {
            Child child = *it;
            running.erase(it);
            return std::make_pair(child, status);
        }
        const Clock::time_point now = Clock::now();
        for (auto c = running.begin(); c != running.end(); ++c)
            if (now >= c->deadline) {
                // Copied first, as erasing invalidates the iterator. The caller gets a child
                // already reaped and off the list, so StopAll will not signal an id that may have
                // been reused.
                Child child = *c;
                running.erase(c);
                ::kill(-child.pid, SIGKILL);
                ::waitpid(child.pid, nullptr, 0);
                return std::make_pair(child, kTimedOut);
            }
        if (pid <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::string WinRateRuns::Failure(const Child& child, int status, Outcome& outcome) const {
    const uint64_t seed = firstSeed_ + child.index;
    if (status == kTimedOut) {
        char limit[32];
        std::snprintf(limit, sizeof limit, "%g", std::chrono::duration<double>(timeout_).count());
        return "the run with seed " + std::to_string(seed) + " did not end within " + limit +
               " s (--run-timeout), so it was stopped";
    }
    std::string problem = Collect(child, seed, outcome);
    // A summary alone is not enough: the run must also have exited normally with code 0.
    if (problem.empty() && WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
    if (!problem.empty()) return problem + ", " + ExitText(status);
    std::string last = LastLine(ReadAll(ErrFile(child.index)));
    return "the run with seed " + std::to_string(seed) + " printed its summary but ended with " + ExitText(status) +
           (last.empty() ? "" : " (" + last + ")");
}

int WinRateRuns::Run(uint64_t firstSeed, int runs, int parallel) {
    // Compared by subtraction because the sum could wrap around. For 10 runs the largest first
    // seed allowed is 18446744073709551606, whose last run uses 18446744073709551615.
    if (firstSeed > std::numeric_limits<uint64_t>::max() - static_cast<uint64_t>(runs - 1)) {
        std::fprintf(stderr, "battle-sandbox: --runs: %d seeds from %llu would pass the largest seed, "
                     "18446744073709551615; give a smaller --seed or fewer runs\n", runs,
                     static_cast<unsigned long long>(firstSeed));
        return 2;
    }
    if (!MakeScratch()) return 1;
    firstSeed_ = firstSeed;
    // One slot per seed, empty until that run has succeeded, since runs may end in any order.
    std::vector<std::optional<Outcome>> done(static_cast<size_t>(runs));
    std::vector<Child> running;
    size_t next = 0, printed = 0;
    std::string failure;
    while (failure.empty() && (next < done.size() || !running.empty())) {
        // Tops the running children up to `parallel`, which must be at least 1 for anything to
        // start; `next` moves on only after a successful start.
        while (failure.empty() && next < done.size() && static_cast<int>(running.size()) < parallel &&
               Spawn(next, firstSeed + next, running, failure))
            ++next;
        std::optional<std::pair<Child, int>> ended = NextEnded(running);
        if (!ended) break;
        Outcome outcome;
        // A failed run is told at once; the others are stopped, as the count can no longer be whole.
        failure = Failure(ended->first, ended->second, outcome);
        if (failure.empty()) done[ended->first.index] = outcome;
        // Prints the unbroken stretch of finished runs. If run 1 ends before run 0, nothing is
        // printed until run 0 is in, then both lines follow.
        for (; printed < done.size() && done[printed]; ++printed)
            std::printf("%s\n", ToJson(*done[printed]).dump().c_str());
        // Without the flush, lines sent to a pipe or file would sit in the buffer while the batch
        // goes on.
        std::fflush(stdout);
    }
    // The children lead their own groups, so a Ctrl-C at the terminal does not reach them and they
    // have to be killed here. After a full batch the list is already empty.
    StopAll(running);
    std::error_code ec;
    fs::remove_all(scratch_, ec);
    // Checked before the failure, so an interrupted batch exits with 128 plus the signal, 130 for
    // Ctrl-C. `printed` counts the lines shown, not runs that ended out of order behind a gap.
    if (StopSignal::Requested()) {
        std::fprintf(stderr, "battle-sandbox: --runs: stopped after %zu of %d runs\n", printed, runs);
        return StopSignal::ExitCode();
    }
    if (!failure.empty()) {
        std::fprintf(stderr, "battle-sandbox: --runs: %s\n", failure.c_str());
        return 1;
    }
    std::vector<Outcome> outcomes;
    // Each slot is filled by now: the loop ended with no failure, no stop and nothing left to
    // start or wait for.
    for (auto& o : done) outcomes.push_back(*o);
    std::printf("%s\n", ToJson(Count(outcomes)).dump().c_str());
    return 0;
}
