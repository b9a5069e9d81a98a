#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"

namespace {
namespace fs = std::filesystem;
using engine::Log;
using engine::PlayerPrefs;
using Values = std::map<std::string, int>;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

Values Loaded() {
    Values v;
    for (const std::string& key : PlayerPrefs::Keys()) v[key] = PlayerPrefs::GetInt(key);
    return v;
}

// The store in a folder of its own, written twice: the file holds `last`, its backup `before`.
class PlayerPrefsFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("prefs-faults-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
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
    void WriteTwice() {
        PlayerPrefs::SetPath(file);
        for (auto& [k, v] : before) PlayerPrefs::SetInt(k, v);
        for (auto& [k, v] : last) PlayerPrefs::SetInt(k, v);
        ASSERT_EQ(Loaded(), last);
        good = ReadBytes(file);
        backup = ReadBytes(file + ".bak");
        ASSERT_FALSE(backup.empty());
        // The backup is the write before the last one: read it as a store of its own.
        const std::string copy = (dir / "kept.json").string();
        WriteBytes(copy, backup);
        PlayerPrefs::SetPath(copy);
        kept = Loaded();
        ASSERT_NE(kept, last);
        PlayerPrefs::SetPath(file);
    }
    // Loads a damaged copy of the file; the backup must be untouched by it.
    Values LoadDamaged(const std::string& bytes) {
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().string().find(".bad") != std::string::npos) fs::remove(e.path());
        WriteBytes(file, bytes);
        Log::Clear();
        PlayerPrefs::SetPath(file);
        EXPECT_EQ(ReadBytes(file + ".bak"), backup) << "the backup is never replaced by a damaged file";
        return Loaded();
    }

    fs::path dir;
    std::string file, good, backup;
    Values kept;  // the backup's values
    // The later values differ from the earlier ones, so the backup's values are told apart from the file's.
    Values before{{"level", 3}, {"largestLevel", 7}, {"coins", 120}};
    Values last{{"level", 4}, {"largestLevel", 8}, {"coins", 95}};
};

TEST_F(PlayerPrefsFaultTest, EveryTruncationLoadsTheBackup) {
    WriteTwice();
    for (size_t n = 0; n < good.size(); ++n) {
        Values got = LoadDamaged(good.substr(0, n));
        bool onlyWhitespaceCut = good.find_first_not_of(" \n", n) == std::string::npos;
        EXPECT_EQ(got, onlyWhitespaceCut ? last : kept) << "cut at byte " << n;
        EXPECT_EQ(Log::Lines().size(), onlyWhitespaceCut ? 0u : 1u) << "one line per damaged load, cut at " << n;
    }
}

// A flipped bit is caught by the file's checksum: the values are the last write's, the backup's, or none,
// never a changed digit.
TEST_F(PlayerPrefsFaultTest, BitFlipsNeverLoadAChangedValue) {
    WriteTwice();
    std::mt19937 rng(9);
    int caught = 0;
    for (int i = 0; i < 300; ++i) {
        std::string bytes = good;
        size_t at = rng() % bytes.size();
        bytes[at] = static_cast<char>(bytes[at] ^ (1 << (rng() % 8)));
        Values got = LoadDamaged(bytes);
        Values sameKeys;
        for (auto& [k, v] : last)
            if (got.count(k)) sameKeys[k] = got[k];
        bool ok = got == kept || sameKeys == last || got.empty();
        EXPECT_TRUE(ok) << "byte " << at << " flipped: " << ::testing::PrintToString(got);
        caught += got == kept;
    }
    EXPECT_GT(caught, 250) << "most flips are caught and answered with the backup";
}

TEST_F(PlayerPrefsFaultTest, DamagedFileAndDamagedBackupStartEmptyAndKeepBothCopies) {
    WriteTwice();
    WriteBytes(file + ".bak", "{\"level\": 3, \"lar");
    backup = ReadBytes(file + ".bak");
    WriteBytes(file, "garbage one");
    PlayerPrefs::SetPath(file);
    EXPECT_TRUE(Loaded().empty());
    ASSERT_EQ(Log::Lines().size(), 1u);
    EXPECT_NE(Log::Lines()[0].text.find(".bak"), std::string::npos) << Log::Lines()[0].text;
    PlayerPrefs::SetInt("level", 1);
    EXPECT_EQ(ReadBytes(file + ".bak"), backup) << "a write after a damaged load does not rotate into the backup";
    // A second damaged file is kept beside the first, not over it.
    WriteBytes(file, "garbage two");
    PlayerPrefs::SetPath(file);
    EXPECT_EQ(ReadBytes(file + ".bad"), "garbage one");
    EXPECT_EQ(ReadBytes(file + ".bad2"), "garbage two");
}

// A child writes the store in a loop and is killed at random moments: every reopen loads the last write
// the child finished, or the one it was finishing.
TEST_F(PlayerPrefsFaultTest, KilledWritersLeaveTheLastOrThePreviousWrite) {
    constexpr int kKills = 200;
    std::mt19937 rng(5);
    PlayerPrefs::SetPath(file);
    int acknowledged = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int pipeFd[2];
        ASSERT_EQ(::pipe(pipeFd), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFd[0]);
            PlayerPrefs::SetPath(file);
            for (int n = PlayerPrefs::GetInt("n") + 1;; ++n) {
                PlayerPrefs::SetInt("n", n);
                PlayerPrefs::SetInt("twice", 2 * n);
                if (::write(pipeFd[1], &n, sizeof n) != sizeof n) ::_exit(1);
            }
        }
        ::close(pipeFd[1]);
        int n = 0;
        ASSERT_EQ(::read(pipeFd[0], &n, sizeof n), static_cast<ssize_t>(sizeof n)) << "the child wrote once";
        acknowledged = n;
        ::usleep(static_cast<useconds_t>(rng() % 3000));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        while (::read(pipeFd[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) acknowledged = n;
        ::close(pipeFd[0]);

        Log::Clear();
        PlayerPrefs::SetPath(file);
        int stored = PlayerPrefs::GetInt("n");
        ASSERT_TRUE(stored == acknowledged || stored == acknowledged + 1)
            << "kill " << kill << ": loaded " << stored << ", last finished " << acknowledged;
        int twice = PlayerPrefs::GetInt("twice");
        ASSERT_TRUE(twice == 2 * stored || twice == 2 * stored - 2) << "the pair is from one write or the one before";
        ASSERT_TRUE(Log::Lines().empty()) << Log::Lines()[0].text;
        acknowledged = stored;
    }
}
}  // namespace
