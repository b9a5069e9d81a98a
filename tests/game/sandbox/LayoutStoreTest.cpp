/*
 * Checks a layout store against a real folder on disk: saving, loading, falling back to a backup,
 * name rules and corruption. The tests write a slot through the store, then delete or overwrite
 * the file behind its back, load again and compare the placements with Same. The two sample
 * layouts differ in content, so a load shows by itself which version it came from. Throughout, an
 * empty string returned by Save or Load means success and any other text is the error.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "game/sandbox/LayoutStore.h"
#include "tests/support/StoreFolderTest.h"

namespace fs = std::filesystem;

// A fresh layouts folder per test; the real content's items, so unknown names are told apart.
class LayoutStoreTest : public StoreFolderTest {
protected:
    LayoutStoreTest() : StoreFolderTest("layouts") {}
    // Binary mode returns the bytes as they lie on disk, which the bit flips and the
    // untouched-slot comparison depend on. A file that cannot be opened reads as an empty string.
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The coordinates are exact binary fractions (-5.5, 7.25), so they can be compared with ==
    // after a trip through JSON text.
    std::vector<LayoutStore::Placement> first = {{"Knight", -6, 0}, {"Sword", -5.5f, 0}, {"Brute", 7.25f, 1}};
    std::vector<LayoutStore::Placement> second = {{"Ragdoll", -3, 0}, {"Ragdoll", 3, 0}};
};

// Order counts: the same placements in another sequence are not the same layout. The size check
// comes first so that b[i] stays in range.
static bool Same(const std::vector<LayoutStore::Placement>& a, const std::vector<LayoutStore::Placement>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].item != b[i].item || a[i].x != b[i].x || a[i].y != b[i].y) return false;
    return true;
}

TEST_F(LayoutStoreTest, SavesLoadsAndKeepsThePreviousVersionAsBackup) {
    LayoutStore store(dir.string());
    ASSERT_EQ(store.Save("mine", first), "");
    // Saving over an existing slot is what makes the backup: `second` becomes the slot and `first`
    // moves to the backup.
    ASSERT_EQ(store.Save("mine", second), "");
    LayoutStore::Loaded got;
    ASSERT_EQ(store.Load("mine", got), "");
    EXPECT_TRUE(Same(got.place, second));
    EXPECT_FALSE(got.fromBackup);
    LayoutStore::Loaded kept;
    fs::remove(store.FileOf("mine"));
    ASSERT_EQ(store.Load("mine", kept), "") << "the backup stands in for a slot file that went missing";
    EXPECT_TRUE(Same(kept.place, first));
    EXPECT_TRUE(kept.fromBackup);
    // The name is still listed, and only once, although the slot's own file was deleted above.
    EXPECT_EQ(store.Names(), std::vector<std::string>{"mine"});
    EXPECT_NE(store.Load("nobody", got).find("no layout \"nobody\""), std::string::npos);
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << "a temporary file was left";
}

// Truncation and garbage: the slot is set aside, its backup read, and no other slot is touched.
TEST_F(LayoutStoreTest, ADamagedSlotLoadsItsBackupAndLeavesTheOthersAlone) {
    LayoutStore store(dir.string());
    ASSERT_EQ(store.Save("other", second), "");
    // Raw bytes rather than a loaded layout, so even a rewrite of the other slot with equal
    // content but different text would show.
    const std::string otherBefore = Read(store.FileOf("other"));
    struct Case {
        const char* what;
        std::function<std::string(const std::string&)> damage;
    } cases[] = {
        {"truncated", [](const std::string& t) { return t.substr(0, t.size() / 2); }},
        {"garbage", [](const std::string&) { return std::string("\x7f\x45\x4c\x46 not a layout \x01\x02"); }},
        {"empty", [](const std::string&) { return std::string(); }},
        {"wrong shape", [](const std::string&) { return std::string(R"({"place": {"item": "Knight"}})"); }},
        {"off the field", [](const std::string&) { return std::string(R"({"place": [{"item": "Knight", "x": 1e30}]})"); }},
        {"unknown item", [](const std::string&) { return std::string(R"({"place": [{"item": "Nobody"}]})"); }},
    };
    for (const Case& c : cases) {
        // A .bad file left from the previous case would satisfy the existence check below without
        // this load having set anything aside.
        fs::remove_all(dir / "mine.json.bad");
        ASSERT_EQ(store.Save("mine", first), "");
        ASSERT_EQ(store.Save("mine", second), "");  // the backup now holds `first`
        // The old text is read and damaged before Write is entered, so the file is still intact
        // when it is read.
        Write(store.FileOf("mine"), c.damage(Read(store.FileOf("mine"))));
        LayoutStore::Loaded got;
        ASSERT_EQ(store.Load("mine", got), "") << c.what;
        EXPECT_TRUE(got.fromBackup) << c.what;
        EXPECT_TRUE(Same(got.place, first)) << c.what;
        EXPECT_FALSE(got.damage.empty()) << c.what;
        EXPECT_TRUE(fs::exists(dir / "mine.json.bad")) << c.what << ": the damaged file is kept aside";
        // The slot was just set aside and the backup holds `first`. Deleting the newly saved slot
        // exposes the backup again, which must still be `first`.
        ASSERT_EQ(store.Save("mine", second), "") << c.what;
        LayoutStore::Loaded again;
        fs::remove(store.FileOf("mine"));
        ASSERT_EQ(store.Load("mine", again), "");
        EXPECT_TRUE(Same(again.place, first)) << c.what << ": a save after the damage must not push out the good backup";
        EXPECT_EQ(Read(store.FileOf("other")), otherBefore) << c.what;
        // The next case's two saves must build slot and backup from nothing.
        fs::remove_all(dir / "mine.json.bak");
        fs::remove_all(dir / "mine.json");
    }
}

TEST_F(LayoutStoreTest, ASlotDamagedWithoutAGoodBackupSaysSo) {
    LayoutStore store(dir.string());
    // A single save leaves no earlier version, so there is nothing to fall back to once the slot
    // is cut short.
    ASSERT_EQ(store.Save("mine", first), "");
    Write(store.FileOf("mine"), "{\"place\": [");
    LayoutStore::Loaded got;
    std::string err = store.Load("mine", got);
    // The message has to carry three things: which slot, what is wrong with it, and that the
    // backup did not help.
    EXPECT_NE(err.find("\"mine\""), std::string::npos) << err;
    EXPECT_NE(err.find("not valid JSON"), std::string::npos) << err;
    EXPECT_NE(err.find("backup"), std::string::npos) << err;
    EXPECT_TRUE(got.place.empty());
}

// Names come from the player: nothing in one may reach another folder or file.
TEST_F(LayoutStoreTest, OnlySafeNamesAreSlots) {
    // The last good name has 24 characters and its twin in the bad list has 25, which pins the
    // length limit from both sides.
    for (const char* good : {"a", "layout1", "Blue-Rush_2", "abcdefghijklmnopqrstuvwx"}) EXPECT_TRUE(LayoutStore::ValidName(good)) << good;
    for (const char* bad : {"", "..", "../prefs", "a/b", "a\\b", ".hidden", "two words", "abcdefghijklmnopqrstuvwxy",
                            "semi;colon", "nul\x01", "\xc3\xa9t\xc3\xa9"})
        EXPECT_FALSE(LayoutStore::ValidName(bad)) << bad;
    LayoutStore store(dir.string());
    EXPECT_NE(store.Save("../prefs", first), "");
    // Joined to the folder unchecked, the name would land one level up, so that is where the test
    // looks.
    EXPECT_FALSE(fs::exists(dir.parent_path() / "prefs.json"));
    EXPECT_EQ(store.FreeName(), "layout1");
    ASSERT_EQ(store.Save("layout1", first), "");
    // With layout1 taken, the next number is offered.
    EXPECT_EQ(store.FreeName(), "layout2");
}

// Every single-bit flip of a saved slot is caught (the slot is refused) or changes nothing it holds.
TEST_F(LayoutStoreTest, NoSingleBitFlipLoadsAChangedSlot) {
    LayoutStore store(dir.string());
    ASSERT_EQ(store.Save("mine", first), "");
    const std::string good = Read(store.FileOf("mine"));
    // Without the checksum field in the file, the flips below would not be testing the checksum at
    // all.
    ASSERT_NE(good.find("\"#check\""), std::string::npos);
    int caught = 0, flips = 0;
    for (size_t i = 0; i < good.size(); ++i)
        for (int bit = 0; bit < 8; ++bit, ++flips) {
            std::string bad = good;
            bad[i] = static_cast<char>(bad[i] ^ (1 << bit));
            // The folder is emptied for every flip; a backup from an earlier round could otherwise
            // answer the load and hide the refusal.
            fs::remove_all(dir);
            fs::create_directories(dir);
            Write(store.FileOf("mine"), bad);
            LayoutStore::Loaded got;
            if (!store.Load("mine", got).empty()) {
                ++caught;
                continue;
            }
            EXPECT_TRUE(Same(got.place, first)) << "byte " << i << " bit " << bit << ": " << bad;
        }
    // Keeps the test from passing on flips that merely change nothing. A 100-byte slot gives 800
    // flips, of which at least 721 must be refused.
    EXPECT_GT(caught, flips * 9 / 10) << "nearly every flip is damage";
}

// A slot saved before slots carried a checksum still loads; one with a field of its own is damaged.
TEST_F(LayoutStoreTest, OldSlotsWithoutAChecksumStillLoad) {
    LayoutStore store(dir.string());
    fs::create_directories(dir);
    Write(store.FileOf("old"), R"({"fight_at": 3, "place": [{"item": "Knight", "x": -6, "y": 0}]})");
    LayoutStore::Loaded got;
    ASSERT_EQ(store.Load("old", got), "");
    ASSERT_EQ(got.place.size(), 1u);
    // "#chack" is one flipped bit away from "#check" (e is 0x65, a is 0x61). Ignoring the unknown
    // key would make a damaged slot pass for an old one without a checksum.
    Write(store.FileOf("odd"), R"({"fight_at": 3, "#chack": 1, "place": []})");
    EXPECT_NE(store.Load("odd", got).find("unknown field \"#chack\""), std::string::npos);
}
