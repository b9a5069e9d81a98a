/*
 * Checks the integer store PlayerPrefs against real files: what reaches the disk, what a reload
 * gives back, and what is logged. The store and the log are static and shared by the whole
 * process, so the fixture gives a test an empty folder and a cleared log, and the test then points
 * the store at its file with SetPath. Calling SetPath again with the same path reads the file
 * afresh, which is how the tests tell saved values from remembered ones. Two parameterised suites
 * cover damaged files and blocked writes; the last tests look only at the default path built from
 * environment variables.
 */
#include "engine/data/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace {
namespace fs = std::filesystem;
using engine::Log;
using engine::PlayerPrefs;

// The stream closes on return, so the bytes are in the file before the next SetPath reads it;
// binary mode keeps them exact.
void writeText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int warnings() {
    int n = 0;
    for (const auto& line : Log::Lines()) n += line.level == Log::Level::Warning;
    return n;
}

// Every test gets its own directory so no test can see another's file, or the player's.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart, and the counter the tests
        // within one; remove_all below clears a folder left by an earlier process with the same
        // id.
        static int counter = 0;
        dir = fs::temp_directory_path() /
              ("playerprefs-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / "prefs.json").string();
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override {
        fs::remove_all(dir);
        Log::SetEcho(true);
    }

    fs::path dir;
    std::string file;
};

TEST_F(PlayerPrefsTest, AbsentKeyReadsDefaultAndCreatesNoFile) {
    PlayerPrefs::SetPath(file);
    EXPECT_EQ(PlayerPrefs::Path(), file);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("coins", -5), -5);
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(warnings(), 0);
}

TEST_F(PlayerPrefsTest, ValuesSurviveReloadAsPlainJsonObject) {
    PlayerPrefs::SetPath(file);
    PlayerPrefs::SetInt("level", 3);
    PlayerPrefs::SetInt("level", 4);
    PlayerPrefs::SetInt("min", INT_MIN);
    PlayerPrefs::SetInt("max", INT_MAX);
    PlayerPrefs::SetInt("zero", 0);

    PlayerPrefs::SetPath(file);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("min"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("max"), INT_MAX);
    EXPECT_EQ(PlayerPrefs::GetInt("zero", 9), 0);  // a stored 0 is not the default
    nlohmann::json saved = nlohmann::json::parse(readText(file));
    EXPECT_TRUE(saved.contains("#check")) << "the file carries its own checksum";
    saved.erase("#check");
    EXPECT_EQ(saved, nlohmann::json({{"level", 4}, {"min", INT_MIN}, {"max", INT_MAX}, {"zero", 0}}));
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().string().find(".tmp"), std::string::npos) << "no temporary left: " << e.path();

    // Another file starts from its own contents, not from what was in memory.
    PlayerPrefs::SetPath((dir / "other.json").string());
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    EXPECT_EQ(warnings(), 0);
}

// A deferred change reads back at once and reaches the file at Flush, at the next change written straight
// away, or before the store moves to another file, whichever comes first.
TEST_F(PlayerPrefsTest, DeferredChangesReachTheFileAtTheNextWrite) {
    // Reads the disk and not the store. -1 stands for no file as well as no key, which is
    // unambiguous because the values used here are positive.
    auto inFile = [&](const std::string& key) {
        if (!fs::exists(file)) return -1;
        nlohmann::json saved = nlohmann::json::parse(readText(file));
        return saved.value(key, -1);
    };
    PlayerPrefs::SetPath(file);
    PlayerPrefs::SetInt("level", 1);
    // The deferred values go 1, 2, 3, one for each way to the disk, so a value written earlier
    // cannot pass for a later one.
    PlayerPrefs::SetIntDeferred("tutorial", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("tutorial"), 1);
    EXPECT_EQ(inFile("tutorial"), -1) << "not written yet";
    PlayerPrefs::Flush();
    EXPECT_EQ(inFile("tutorial"), 1);

    PlayerPrefs::SetIntDeferred("tutorial", 2);
    PlayerPrefs::SetInt("level", 1);  // the same value as before: still written, with the kept-back change
    EXPECT_EQ(inFile("tutorial"), 2);

    PlayerPrefs::SetIntDeferred("tutorial", 3);
    PlayerPrefs::SetPath((dir / "other.json").string());
    EXPECT_EQ(inFile("tutorial"), 3) << "written to the file it was made for";
    PlayerPrefs::Flush();
    EXPECT_FALSE(fs::exists(dir / "other.json")) << "nothing was kept back for the new file";
    EXPECT_EQ(warnings(), 0);
}

TEST_F(PlayerPrefsTest, DeletionsArePersisted) {
    PlayerPrefs::SetPath(file);
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::DeleteKey("never-set");

    PlayerPrefs::SetPath(file);
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

    // The file stays, as an object without stored keys, rather than being removed.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetPath(file);
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(nlohmann::json::parse(readText(file)).size(), 1u) << "only the checksum";
}

TEST_F(PlayerPrefsTest, KeepsForeignIntegersAndWarnsOncePerUnusableValue) {
    // This text has no #check, yet the file is accepted. high is 2^32, which cut to 32 bits would
    // be 0, and low is INT_MIN - 1, which would wrap to 2147483647; both must be refused, not
    // converted.
    writeText(file, R"({"level": 3, "largestLevel": 5, "name": "ann", "ratio": 1.5,
                        "flag": true, "high": 4294967296, "low": -2147483649})");
    PlayerPrefs::SetPath(file);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("largestLevel"), 5);
    const char* ignored[] = {"name", "ratio", "flag", "high", "low"};
    for (const char* key : ignored) {
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
        EXPECT_EQ(Log::Count('"' + std::string(key) + '"'), 1) << key;
    }
    EXPECT_EQ(warnings(), 5);
    EXPECT_FALSE(fs::exists(file + ".bad"));  // a readable file is not damaged

    PlayerPrefs::SetInt("level", 4);
    PlayerPrefs::SetPath(file);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
    // Not set by this test, so the save must have carried it over from the original file.
    EXPECT_EQ(PlayerPrefs::GetInt("largestLevel"), 5);
}

struct DamagedCase {
    const char* name;
    // A std::string because one case holds a NUL byte, where a C string would end.
    std::string bytes;
    const char* problem;  // fragment the warning must contain
};

class DamagedFileTest : public PlayerPrefsTest, public ::testing::WithParamInterface<DamagedCase> {};

// The folder is new and has no .bak, so the load has nothing to fall back on and must come up
// empty.
TEST_P(DamagedFileTest, ReadsEmptyWarnsOnceAndKeepsTheDamagedCopy) {
    const DamagedCase& c = GetParam();
    writeText(file, c.bytes);
    PlayerPrefs::SetPath(file);

    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    ASSERT_EQ(warnings(), 1);
    // With one warning in total, these two counts show that the same line names both the file and
    // the problem.
    EXPECT_EQ(Log::Count(file), 1);
    EXPECT_EQ(Log::Count(c.problem), 1);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(readText(file + ".bad"), c.bytes);

    PlayerPrefs::SetInt("level", 1);
    PlayerPrefs::SetPath(file);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 1);
    EXPECT_EQ(readText(file + ".bad"), c.bytes);
    EXPECT_EQ(warnings(), 1);
}

// The length 13 is given because the first byte is NUL, and it takes in the literal's closing NUL
// too. Array and Number are valid JSON but not objects, so their warning names the type found. The
// names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    PlayerPrefs, DamagedFileTest,
    ::testing::Values(DamagedCase{"Garbage", std::string("\x00\xff\x13 not json", 13), "not valid JSON"},
                      DamagedCase{"Truncated", R"({"level": 3, "larg)", "not valid JSON"},
                      DamagedCase{"Empty", "", "not valid JSON"},
                      DamagedCase{"Array", R"([{"level": 3}])", "array"},
                      DamagedCase{"Number", "42", "number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerPrefsTest, LeftoverTempFileFromCrashedWriteIsIgnored) {
    PlayerPrefs::SetPath(file);
    PlayerPrefs::SetInt("level", 7);
    PlayerPrefs::SetInt("coins", 120);
    writeText(file + ".tmp.1.0", R"({"level": 1, "coi)");  // killed halfway through the next write

    PlayerPrefs::SetPath(file);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 120);
    EXPECT_EQ(warnings(), 0);

    // The leftover is still there and must not get in the way of a new write.
    PlayerPrefs::SetInt("level", 8);
    PlayerPrefs::SetPath(file);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 8);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 120);
}

struct BlockedCase {
    const char* name;
    const char* target;   // prefs file, relative to the test directory
    const char* blocker;  // what stands in the way of writing it
    bool blockerIsDir;
};

class BlockedWriteTest : public PlayerPrefsTest, public ::testing::WithParamInterface<BlockedCase> {};

// Blocked by a file in the way rather than by permissions, which do not stop root.
TEST_P(BlockedWriteTest, WarnsKeepsValuesInMemoryAndRetriesLater) {
    const BlockedCase& c = GetParam();
    const std::string target = (dir / c.target).string();
    const fs::path blocker = dir / c.blocker;
    // Set before the obstacle is laid, so the load finds a plain missing file and the one warning
    // below comes from the write.
    PlayerPrefs::SetPath(target);
    if (c.blockerIsDir)
        fs::create_directories(blocker / "inside");
    else
        writeText(blocker, "x");

    EXPECT_NO_THROW(PlayerPrefs::SetInt("level", 5));
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(Log::Count(target), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 5);

    // The same value again must still reach the disk once it works again.
    fs::remove_all(blocker);
    PlayerPrefs::SetInt("level", 5);
    EXPECT_EQ(warnings(), 1);
    PlayerPrefs::SetPath(target);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 5);
}

// In the first case the folder that should hold prefs.json is a file; in the second a non-empty
// directory has the name the finished file needs.
INSTANTIATE_TEST_SUITE_P(PlayerPrefs, BlockedWriteTest,
                         ::testing::Values(BlockedCase{"ParentIsAFile", "blocker/prefs.json", "blocker", false},
                                           BlockedCase{"TargetIsADirectory", "prefs.json", "prefs.json", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerPrefsTest, KeyJsonCannotHoldIsRejectedWithoutBreakingLaterSaves) {
    PlayerPrefs::SetPath(file);
    // The byte 0xff never occurs in UTF-8, which JSON text must be. If the key stayed in memory,
    // it would be part of each later save as well, so it has to be refused at once.
    const std::string badKey = "name\xff";
    EXPECT_NO_THROW(PlayerPrefs::SetInt(badKey, 2));
    EXPECT_FALSE(PlayerPrefs::HasKey(badKey));
    EXPECT_EQ(warnings(), 1);

    PlayerPrefs::SetInt("level", 3);
    PlayerPrefs::SetPath(file);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
    EXPECT_EQ(warnings(), 1);
}

// Sets or clears a variable for one scope and puts the old value back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string, since setenv may invalidate the pointer from getenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        // An empty optional means the variable was unset, which is kept apart from set but empty.
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Not copied: the name must outlive the object, as the string literals used here do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PlayerPrefsDefaultPath, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;  // nullptr: unset
        const char* expected;
    };
    // An empty, unset or relative XDG_DATA_HOME falls back to HOME; only the absolute one is used.
    const Case cases[] = {
        {"/data/xdg", "/data/xdg/battle-sandbox/prefs.json"},
        {"", "/home/ann/.local/share/battle-sandbox/prefs.json"},
        {nullptr, "/home/ann/.local/share/battle-sandbox/prefs.json"},
        {"relative/dir", "/home/ann/.local/share/battle-sandbox/prefs.json"},
    };
    ScopedEnv home("HOME", "/home/ann");
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(PlayerPrefs::DefaultPath("battle-sandbox"), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(PlayerPrefsDefaultPath, WithoutHomeStillGivesAnAbsolutePath) {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    const fs::path p = PlayerPrefs::DefaultPath("battle-sandbox");
    EXPECT_TRUE(p.is_absolute()) << p;
    // Only the ending is checked; with HOME unset the test does not fix the folder in front of it.
    EXPECT_TRUE(p.string().ends_with("/.local/share/battle-sandbox/prefs.json")) << p;
}

}  // namespace
