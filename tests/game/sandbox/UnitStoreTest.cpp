/*
 * Checks a store of custom units against a real folder: saving with a backup, setting damaged
 * files aside, refusing bad names or items, and pricing. Units go in through Save, or are written
 * straight to disk where Save would refuse them, and come back through Load, which returns an
 * empty string on success. Damage and a missing item are treated differently: a damaged file is
 * renamed and its backup tried, while an intact file naming an unknown item stays where it is.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/data/JsonFile.h"
#include "engine/data/Resources.h"
#include "game/actor/weapon/WeaponData.h"
#include "game/sandbox/UnitStore.h"
#include "tests/support/StoreFolderTest.h"

namespace fs = std::filesystem;

// A fresh units folder per test, over the real content's items.
class UnitStoreTest : public StoreFolderTest {
protected:
    UnitStoreTest() : StoreFolderTest("units") {}
    // A unit file as the game writes it, checksum included, whatever it names.
    static std::string Signed(nlohmann::json doc) {
        // The right side of an assignment is evaluated first since C++17, so the checksum is
        // computed before its own key is added to the document.
        doc[engine::JsonFile::kCheckKey] = engine::JsonFile::Checksum(doc);
        return doc.dump();
    }
    // Reads the cost from the content, so the price test still holds when a cost is retuned.
    static int Cost(const std::string& item) { return engine::Resources::Load<WeaponData>(item)->weaponCost; }
    static size_t Warnings() {
        size_t n = 0;
        // Each comparison adds 0 or 1, so this counts all warnings in the log, whoever wrote them.
        for (const auto& line : engine::Log::Lines()) n += line.level == engine::Log::Level::Warning;
        return n;
    }
    // Both units are named Paladin on purpose: saving one after the other makes two versions of
    // one file. The archer also leaves shield and mount empty, covering the optional parts.
    CustomUnit paladin{"Paladin", "Knight", "Spear", "IronShield", "Horse", {1, 0.8f, 0.4f, 1}};
    CustomUnit archer{"Paladin", "Archer", "Bow", "", "", {}};
};

TEST_F(UnitStoreTest, SavesLoadsAndKeepsThePreviousVersionAsBackup) {
    UnitStore store(dir.string());
    ASSERT_EQ(store.Save(archer), "");
    ASSERT_EQ(store.Save(paladin), "");
    UnitStore::Loaded got;
    ASSERT_EQ(store.Load("Paladin", got), "");
    EXPECT_EQ(got.unit.character, "Knight");
    EXPECT_EQ(got.unit.weapon, "Spear");
    EXPECT_EQ(got.unit.shield, "IronShield");
    EXPECT_EQ(got.unit.mount, "Horse");
    // Compared as text, so only differences that the text form can express count.
    EXPECT_EQ(CustomUnit::TintText(got.unit.tint), CustomUnit::TintText(paladin.tint));
    EXPECT_FALSE(got.fromBackup);
    EXPECT_EQ(store.Names(), std::vector<std::string>{"Paladin"});
    fs::remove(store.FileOf("Paladin"));
    ASSERT_EQ(store.Load("Paladin", got), "") << "the backup stands in for a unit file that went missing";
    EXPECT_EQ(got.unit.character, "Archer");
    // `got` still held IronShield from the first load, so this also shows that an empty part
    // overwrites an old value.
    EXPECT_EQ(got.unit.shield, "");
    EXPECT_TRUE(got.fromBackup);
    EXPECT_NE(store.Load("Nobody", got).find("no unit \"Nobody\""), std::string::npos);
    // The unit's own file was deleted above, yet Remove must still succeed.
    ASSERT_EQ(store.Remove("Paladin"), "");
    EXPECT_TRUE(store.Names().empty()) << "deleting takes the backup too";
}

TEST_F(UnitStoreTest, ADamagedUnitIsSetAsideWithOneWarningAndItsBackupRead) {
    UnitStore store(dir.string());
    ASSERT_EQ(store.Save(archer), "");
    ASSERT_EQ(store.Save(paladin), "");
    // Cut off inside a key, so it cannot parse as JSON.
    const std::string garbled = "{\"character\": \"Knight\", \"weap";
    Write(store.FileOf("Paladin"), garbled);
    UnitStore::Loaded got;
    ASSERT_EQ(store.Load("Paladin", got), "");
    EXPECT_TRUE(got.fromBackup);
    EXPECT_EQ(got.unit.character, "Archer");
    // Exactly one: reporting the same damage twice would fail as well.
    EXPECT_EQ(Warnings(), 1u);
    std::ifstream aside(store.FileOf("Paladin") + ".bad", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), garbled) << "the damaged file is kept, unchanged";
    // A changed byte that still parses is damage too; with no backup left the load fails, saying why.
    fs::remove(store.FileOf("Paladin") + ".bak");
    // The slot was set aside and its backup deleted, so this save has no earlier version to keep
    // and the next damage finds no fallback.
    ASSERT_EQ(store.Save(paladin), "");
    std::string text = Signed(paladin.ToJson());
    // Sword is as long as Spear and the text stays valid JSON, so only the checksum can tell that
    // it changed.
    Write(store.FileOf("Paladin"), text.replace(text.find("Spear"), 5, "Sword"));
    std::string err = store.Load("Paladin", got);
    EXPECT_NE(err.find("checksum"), std::string::npos) << err;
    // The first damaged file still occupies .bad, so the second gets a numbered name instead of
    // overwriting it.
    EXPECT_TRUE(fs::exists(store.FileOf("Paladin") + ".bad2"));
}

TEST_F(UnitStoreTest, NamesOutsideTheSlotRulesAreRefused) {
    UnitStore store(dir.string());
    // The last name is 25 letters long, one over the limit; the 24-letter name at the end of the
    // test is accepted.
    for (const std::string& name :
         std::vector<std::string>{"", "a/b", "..", "two words", "x.json", "caf\xc3\xa9", std::string(25, 'a')}) {
        CustomUnit unit = paladin;
        unit.name = name;
        EXPECT_NE(store.Save(unit), "") << name;
        UnitStore::Loaded got;
        EXPECT_NE(store.Load(name, got), "") << name;
    }
    EXPECT_FALSE(fs::exists(dir) && !fs::is_empty(dir)) << "nothing was written";
    CustomUnit longest = paladin;
    longest.name = std::string(24, 'Z');
    EXPECT_EQ(store.Save(longest), "");
}

TEST_F(UnitStoreTest, AUnitNamingAnItemThatIsGoneIsRefusedByNameAndKept) {
    UnitStore store(dir.string());
    fs::create_directories(dir);
    CustomUnit gone = paladin;
    gone.weapon = "Excalibur";
    EXPECT_NE(store.Save(gone).find("\"Excalibur\""), std::string::npos);
    const std::string file = store.FileOf("Paladin");
    // Save refuses this unit, so the file is written directly. The valid checksum matters: without
    // it the load could fail as damage before looking at the weapon.
    Write(file, Signed(gone.ToJson()));
    UnitStore::Loaded got;
    std::string err = store.Load("Paladin", got);
    EXPECT_NE(err.find("weapon \"Excalibur\""), std::string::npos) << err;
    EXPECT_TRUE(fs::exists(file)) << "the file stays for when the item comes back";
    EXPECT_FALSE(fs::exists(file + ".bad"));
    CustomUnit wrongKind = paladin;
    // Horse does exist, but as a mount, so the check must cover the kind of item and not just its
    // name.
    wrongKind.weapon = "Horse";
    EXPECT_NE(store.Save(wrongKind).find("no weapon"), std::string::npos);
}

TEST_F(UnitStoreTest, APriceIsTheSumOfItsParts) {
    // The name and the tint add nothing; four parts make up the whole price.
    EXPECT_EQ(paladin.Price(), Cost("Knight") + Cost("Spear") + Cost("IronShield") + Cost("Horse"));
    EXPECT_EQ(archer.Price(), Cost("Archer") + Cost("Bow")) << "no shield and no ride cost nothing";
    EXPECT_GT(paladin.Price(), archer.Price());
}
