/*
 * Puts broken, oversized, torn or stale files into a data folder and checks what the engine's
 * readers and writers leave on disk and in the log. The first test runs a table of things that can
 * sit at a path against a table of readers, with a fresh TempDataFolder for each pair. The others
 * build a state on disk, call one writer or cleaner and look at the folder again. The log is
 * shared by the whole process, so tests that inspect it clear it first.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/data/AtomicFile.h"
#include "engine/data/DataFile.h"
#include "engine/platform/JsonLinesFile.h"
#include "engine/platform/LocalRemoteSettings.h"
#include "engine/platform/WindowSettings.h"
#include "tests/support/TempDataFolder.h"

namespace fs = std::filesystem;
using engine::Log;

namespace {
std::string ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What may sit where a data file should be; each must be set aside, never block or fill memory.
struct Hostile {
    const char* what;
    std::function<void(const std::string&)> make;
    // Looked for directly after the path and one space, so it must match the wording of the log
    // line.
    const char* says;
};
// The large file is created empty first, because resize_file needs an existing file, then
// stretched to 20 << 20 = 20,971,520 bytes. The dangling link is present only as a link: a check
// that follows links would take it for a missing file.
const Hostile kHostile[] = {
    {"a FIFO", [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, "is not a regular file"},
    {"a link to an endless device", [](const std::string& f) { fs::create_symlink("/dev/zero", f); }, "is not a regular file"},
    {"a folder", [](const std::string& f) { fs::create_directories(f); }, "is not a regular file"},
    {"a dangling link", [](const std::string& f) { fs::create_symlink("/nonexistent/x", f); }, "is not a regular file"},
    {"a file far too large", [](const std::string& f) { fs::resize_file((std::ofstream(f), f), 20u << 20); }, "is larger than"},
};

// Each reader of the data folder, given the file's path; `ok` says the default or a failed fetch followed.
struct Reader {
    const char* file;
    std::function<bool(const std::string&)> read;
    bool appends = false;  // a file only appended to is rotated when large, never read whole
};
const Reader kReaders[] = {
    {"window.json", [](const std::string& f) { return engine::WindowSettings::Load(f).width == 1280; }},
    {"remote_settings.json",
     [](const std::string& f) {
         engine::LocalRemoteSettings remote(f, "file", 0.1);
         remote.SetDefaults({});
         auto task = remote.FetchAsync(0, {});
         remote.Advance(1);
         return task->completed && remote.lastFetchStatus() == engine::RemoteSettingsSdk::FetchStatus::Failure;
     }},
    {"analytics.jsonl",
     [](const std::string& f) {
         // The line still goes in, to a new file of its own.
         return engine::JsonLinesFile(f).Append({{"event", "x"}}) && ReadAll(f) == "{\"event\":\"x\"}\n";
     },
     true},
};
}  // namespace

TEST(DataFileTest, EveryReaderSetsAsideWhatIsNotARegularFileOfBoundedSize) {
    for (const Reader& reader : kReaders)
        for (const Hostile& h : kHostile) {
            // The case is picked by its log wording, so a change to that text in the table must be
            // made here too.
            if (reader.appends && std::string(h.says) == "is larger than") continue;
            TempDataFolder data;
            const std::string file = data.Path(reader.file);
            h.make(file);
            Log::Clear();
            EXPECT_TRUE(reader.read(file)) << reader.file << " as " << h.what;
            EXPECT_EQ(Log::Count(file + " " + h.says), 1) << reader.file << " as " << h.what << ": one line naming it";
            // symlink_status looks at the link itself; a plain exists would follow the moved
            // dangling link and report nothing there.
            EXPECT_TRUE(fs::exists(fs::symlink_status(file + ".bad"))) << reader.file << " as " << h.what << " is kept aside";
            // Readers that only load leave the path empty once the obstacle is moved, while the
            // appender has already put a new regular file there.
            EXPECT_EQ(fs::is_regular_file(file), reader.appends) << reader.file << " as " << h.what;
        }
}

TEST(DataFileTest, AMissingFileIsSilentAndARegularOneIsRead) {
    TempDataFolder data;
    Log::Clear();
    EXPECT_EQ(engine::WindowSettings::Load(data.Path("window.json")).width, 1280);
    EXPECT_TRUE(Log::Lines().empty());
    engine::WindowSettings s;
    s.width = 800;
    ASSERT_TRUE(s.Save(data.Path("window.json")));
    EXPECT_EQ(engine::WindowSettings::Load(data.Path("window.json")).width, 800);
    for (const auto& e : fs::directory_iterator(data.dir()))
        EXPECT_EQ(e.path().filename(), "window.json") << "no temporary file is left";
}

TEST(DataFileTest, ATornLastLineIsCutBeforeTheNextIsAdded) {
    TempDataFolder data;
    const std::string file = data.Path("analytics.jsonl");
    std::ofstream(file) << "{\"a\":1}\n{\"b\":2}\n{\"c\":";  // a disk that filled mid-line
    engine::JsonLinesFile lines(file);
    ASSERT_TRUE(lines.Append({{"d", 4}}));
    EXPECT_EQ(ReadAll(file), "{\"a\":1}\n{\"b\":2}\n{\"d\":4}\n");
    // With no newline in the file the cut goes back to byte 0. The same object has appended
    // before, so the torn end must be found on a later Append too.
    std::ofstream(file, std::ios::trunc) << "{\"only\":";
    ASSERT_TRUE(lines.Append({{"e", 5}}));
    EXPECT_EQ(ReadAll(file), "{\"e\":5}\n") << "a file of one torn line starts over";
}

// A disk that fills part-way through a line: the part written is taken back, so the file holds whole lines.
TEST(DataFileTest, ALineThatDoesNotFitIsNotLeftHalfWritten) {
    TempDataFolder data;
    const std::string file = data.Path("analytics.jsonl");
    engine::JsonLinesFile lines(file);
    ASSERT_TRUE(lines.Append({{"first", 1}}));
    const auto before = fs::file_size(file);
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default; ignored, the write
    // fails with an error instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // The file is 12 bytes now, so the limit is 22 and only 10 bytes of the 114-byte second line
    // fit. Only the soft limit is lowered, which lets the process raise it again.
    small.rlim_cur = before + 10;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // Kept in a variable and checked after the limit and the handler are restored, as a failed
    // check would otherwise leave the test with both still changed.
    bool wrote = lines.Append({{"second", std::string(100, 'x')}});
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(ReadAll(file), "{\"first\":1}\n");
    ASSERT_TRUE(lines.Append({{"third", 3}}));
    EXPECT_EQ(ReadAll(file), "{\"first\":1}\n{\"third\":3}\n");
}

TEST(DataFileTest, StaleTemporaryFilesGoAndALiveWritersStay) {
    TempDataFolder data;
    pid_t dead = ::fork();
    // _exit skips the exit handlers and buffered output inherited from the test process. Once
    // waited for, the child leaves a process id with no writer behind it.
    if (dead == 0) ::_exit(0);
    ASSERT_GT(dead, 0);
    ::waitpid(dead, nullptr, 0);
    const std::string mine = engine::AtomicFile::TempName(data.Path("prefs.json"));
    // The number after .tmp. is the writer's process id. The last one, 99999999999, is above the
    // 32-bit maximum of 2147483647, so it must count as dead rather than wrap to some live id.
    const std::string stale[] = {data.Path("prefs.json.tmp." + std::to_string(dead) + ".3"),
                                 data.Path("prefs.json.bak.tmp." + std::to_string(dead) + ".0"),
                                 data.Path("window.json.tmp.99999999999.1")};
    for (const std::string& f : stale) std::ofstream(f) << "x";
    std::ofstream(mine) << "x";
    std::ofstream(data.Path("notes.tmp.txt")) << "x";
    engine::DataFile::RemoveStaleTemps(data.dir().string());
    for (const std::string& f : stale) EXPECT_FALSE(fs::exists(f)) << f;
    EXPECT_TRUE(fs::exists(mine)) << "this process is still writing it";
    EXPECT_TRUE(fs::exists(data.Path("notes.tmp.txt"))) << "not a temporary name of ours";
}

// Two writers rotating the backup at the same moment: rename onto the same file does nothing, and the
// temporary link must not stay behind.
TEST(DataFileTest, KeepingTheBackupLeavesNoTemporaryFile) {
    TempDataFolder data;
    const std::string file = data.Path("prefs.json");
    ASSERT_EQ(engine::AtomicFile::Write(file, "{}\n", false), "");
    ASSERT_EQ(::link(file.c_str(), engine::AtomicFile::BackupOf(file).c_str()), 0);  // backup is this file
    ASSERT_EQ(engine::AtomicFile::Write(file, "{\"a\":1}\n", true), "");
    size_t files = 0;
    for (const auto& e : fs::directory_iterator(data.dir())) {
        ++files;
        EXPECT_EQ(e.path().string().find(".tmp."), std::string::npos) << e.path();
    }
    EXPECT_EQ(files, 2u);
}

// However many damaged copies are kept already, setting one more aside never replaces one of them.
TEST(DataFileTest, SettingAsideNeverOverwritesAnEarlierCopy) {
    TempDataFolder data;
    const std::string file = data.Path("prefs.json");
    std::ofstream(file + ".bad") << "first";
    // The numbering has no .bad1: the copies are .bad, then .bad2 to .bad120, which makes .bad121
    // the first free name.
    for (int n = 2; n <= 120; ++n) std::ofstream(file + ".bad" + std::to_string(n)) << n;
    std::ofstream(file) << "newest";
    EXPECT_EQ(engine::AtomicFile::SetAside(file), "moved it to " + file + ".bad121");
    EXPECT_EQ(ReadAll(file + ".bad99"), "99");
    EXPECT_EQ(ReadAll(file + ".bad121"), "newest");
}
