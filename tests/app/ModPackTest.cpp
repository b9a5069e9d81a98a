/*
 * Installs copies of an example mod pack in a scratch data folder, often damaged in one place, and
 * checks what a headless game makes of them. A test puts the pack folder in place first, builds a
 * HeadlessGame, runs the loader on that game's scenes and physics, then reads the outcome from
 * ModPacks, engine::Resources, the log and the item bar. That outcome is shared state that
 * outlives a game, so the fixture resets it around each test. Where the base content must stay
 * untouched, its item list or world hashes come from a game that loaded no pack.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/ItemList.h"
#include "app/ModPackLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Resources.h"
#include "engine/physics/WorldHash.h"
#include "game/actor/weapon/WeaponData.h"
#include "game/mods/ModPacks.h"
#include "game/modes/dungeon/LevelManager.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TempDataFolder.h"

namespace fs = std::filesystem;

namespace {
// The source pack is only copied or checked in place; damage is done to the copies under mods_.
const fs::path kExample = fs::path(BATTLE_CONTENT_DIR) / ".." / "examples" / "mods" / "vikings";

// A file that cannot be opened gives an empty string, so in Replace it shows up as text that was
// not found.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Missing parent folders are made, which lets a case write into a folder the pack lacks, such as
// scenes/. The temporary stream closes at the end of its statement, so the text is on disk when
// this returns.
void WriteAll(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// Changes the first occurrence only. The assertion keeps a case from passing over a pack that was
// never altered, but it returns from this helper alone, not from the test that called it.
void Replace(const fs::path& p, const std::string& from, const std::string& to) {
    std::string t = ReadAll(p);
    size_t at = t.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << p;
    WriteAll(p, t.replace(at, from.size(), to));
}

// Keeps the order of the item bar and prefixes the category, as in "characters/Viking", so one
// list shows both which items exist and where they stand.
std::vector<std::string> ItemNames(engine::SceneManager& scenes) {
    std::vector<std::string> out;
    for (const auto& item : ItemList::Collect(scenes)) out.push_back(item["category"].get<std::string>() + "/" + item["name"].get<std::string>());
    return out;
}

// The mods folder of a scratch data folder, with the packs the test installs; packs and logs undone after.
class ModPackTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        // The tests hand the loader no path; it finds this folder by way of the data folder, so
        // the name matters.
        mods_ = data_.dir() / "mods";
        fs::create_directories(mods_);
    }
    void TearDown() override {
        // Both lists outlive the game that filled them; left alone, the next test would start with
        // this one's pack.
        engine::Resources::SetPacks({});
        ModPacks::Set({});
        engine::Log::SetEcho(true);
    }
    // The copy does not overwrite, so installing twice under one name fails unless the old folder
    // is removed first. Another name gives a second pack with the same content.
    fs::path Install(const std::string& name = "vikings") {
        fs::copy(kExample, mods_ / name, fs::copy_options::recursive);
        return mods_ / name;
    }
    // The loader is a temporary: what it did is read afterwards from ModPacks and Resources.
    // Passing false for dataFolder stands for a start with --mods off.
    void Load(HeadlessGame& game, bool dataFolder = true) {
        ModPackLoader::Options options;
        options.dataFolderPacks = dataFolder;
        ModPackLoader(*game.scenes, *game.physics).Load(options);
    }
    // Null when no pack of that name is listed. Skipped and switched-off packs are listed too, so
    // a result does not mean the pack was loaded.
    static const ModPacks::Pack* Find(const std::string& name) {
        for (const auto& p : ModPacks::All())
            if (p.name == name) return &p;
        return nullptr;
    }

    TempDataFolder data_;
    fs::path mods_;
};
}  // namespace

TEST_F(ModPackTest, ExamplePackJoinsTheItemBarAndTheDungeon) {
    std::vector<std::string> base;
    {
        // This game is gone before the pack is installed, so the list holds base items only.
        HeadlessGame game;
        base = ItemNames(*game.scenes);
    }
    Install();
    HeadlessGame game;
    Load(game);
    const ModPacks::Pack* pack = Find("vikings");
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->state, ModPacks::State::Loaded) << pack->problem;
    EXPECT_EQ(pack->title, "Vikings");
    EXPECT_EQ(pack->items, (std::vector<std::string>{"Scythe", "Viking"}));
    EXPECT_EQ(pack->levels, (std::vector<std::string>{"levels/VikingRaid"}));
    std::vector<std::string> items = ItemNames(*game.scenes);
    // The base list as it was, each pack item at the end of its own category.
    auto viking = std::find(items.begin(), items.end(), "characters/Viking");
    auto scythe = std::find(items.begin(), items.end(), "stable/Scythe");
    ASSERT_NE(viking, items.end());
    ASSERT_NE(scythe, items.end());
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with". The
    // next item being of the following category proves that the Viking is the last of its own.
    EXPECT_EQ(std::next(viking)->rfind("stable/", 0), 0u) << "the Viking closes the characters";
    EXPECT_EQ(std::next(scythe)->rfind("ranged/", 0), 0u) << "the Scythe closes the melee weapons";
    items.erase(scythe);
    // Searched afresh, because erasing from a vector invalidates iterators from the erased place
    // on.
    items.erase(std::find(items.begin(), items.end(), "characters/Viking"));
    EXPECT_EQ(items, base);
    // The dungeon's twelve levels, then the pack's.
    game.scenes->LoadScene(2);
    ASSERT_TRUE(LevelManager::Instance);
    ASSERT_EQ(LevelManager::Instance->levels.size(), 13u);
    EXPECT_EQ(LevelManager::Instance->levels.back().name(), "levels/VikingRaid");
    // A level is held by name, so the name alone does not prove that an asset stands behind it.
    EXPECT_NE(LevelManager::Instance->levels.back().get(), nullptr);
}

// Each damage is one line naming the pack, the file and the key; the pack is skipped whole and the base
// content is as it was.
TEST_F(ModPackTest, DamagedPackIsSkippedWithOneLineAndTheBaseStays) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
        const char* line;  // what follows "mod pack "vikings" skipped: <pack folder>/"
    };
    // Each line is looked for as part of a log line, so an entry may stop early where the rest of
    // the message is not under test.
    const Case cases[] = {
        {"broken JSON", [](const fs::path& p) { WriteAll(p / "items/Scythe.json", "{\"class\": \"WeaponData\", "); },
         "items/Scythe.json: not valid JSON"},
        {"missing sprite", [](const fs::path& p) { fs::remove(p / "sprites/vikings/icons/Scythe.svg"); },
         "items/Scythe.json: weaponSprite: no sprites asset named \"vikings/icons/Scythe\""},
        {"bad key", [](const fs::path& p) { Replace(p / "items/Viking.json", "\"weaponCost\"", "\"weaponPrice\""); },
         "items/Viking.json: weaponPrice: unknown field of WeaponData"},
        {"missing template of a fighter",
         [](const fs::path& p) { fs::remove(p / "templates/vikings/VikingRed.json"); },
         "items/Viking.json: right: no templates asset named \"vikings/VikingRed\""},
        {"asset name leaving the folder",
         [](const fs::path& p) { Replace(p / "items/Scythe.json", "\"vikings/icons/Scythe\"", "\"../../../../etc/passwd\""); },
         "items/Scythe.json: weaponSprite: asset name \"../../../../etc/passwd\" leaves the content folder"},
        {"absolute asset name",
         [](const fs::path& p) { Replace(p / "templates/vikings/Scythe.json", "\"vikings/Scythe\"", "\"/etc/passwd\""); },
         "templates/vikings/Scythe.json: "},
        {"link to a file outside",
         [](const fs::path& p) { fs::create_symlink("/etc/hostname", p / "sprites/vikings/outside.svg"); },
         "sprites/vikings/outside.svg: is a link"},
        {"linked folder", [](const fs::path& p) {
             // The real folder has to go first, since a link cannot be created over an existing
             // path.
             fs::remove_all(p / "sounds");
             fs::create_directory_symlink("/etc", p / "sounds");
         },
         "sounds: is a link"},
        {"folder a pack may not hold", [](const fs::path& p) { WriteAll(p / "scenes/Sandbox.json", "{}"); },
         "scenes: a pack holds only the folders"},
        {"replacing a base item", [](const fs::path& p) { fs::copy(p / "items/Scythe.json", p / "items/Sword.json"); },
         "items/Sword.json: the base content already has an asset of this name"},
        {"damaged description", [](const fs::path& p) { WriteAll(p / "pack.json", "{\"title\": 5}"); },
         "pack.json: title: expected a string"},
    };
    std::vector<std::string> base;
    {
        HeadlessGame game;
        base = ItemNames(*game.scenes);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from an undamaged copy, so faults do not add up from one case to the
        // next.
        fs::remove_all(mods_ / "vikings");
        fs::path pack = Install();
        c.damage(pack);
        // Without this, the count of one below would include the lines of earlier cases.
        engine::Log::Clear();
        HeadlessGame game;
        Load(game);
        const ModPacks::Pack* found = Find("vikings");
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->state, ModPacks::State::Skipped);
        // For "bad key" this gives: mod pack "vikings" skipped: <mods_>/vikings/items/Viking.json:
        // weaponPrice: unknown field of WeaponData.
        const std::string want = "mod pack \"vikings\" skipped: " + pack.string() + "/" + c.line;
        EXPECT_EQ(engine::Log::Count("mod pack \"vikings\""), 1);
        EXPECT_TRUE(engine::Log::Contains(want)) << "want: " << want << "\nlog:\n"
                                                 << (engine::Log::Lines().empty() ? "" : engine::Log::Lines().back().text);
        EXPECT_TRUE(engine::Resources::Packs().empty());
        // Several cases damage only the Scythe; the intact Viking must be absent as well, as a
        // pack is taken whole or not at all.
        EXPECT_FALSE(engine::Resources::Exists<WeaponData>("Viking"));
        EXPECT_EQ(ItemNames(*game.scenes), base);
    }
}

TEST_F(ModPackTest, ModsOffAndASwitchedOffPackLoadNothingAndSayWhy) {
    Install();
    {
        HeadlessGame game;
        Load(game, false);
        ASSERT_NE(Find("vikings"), nullptr);
        // The pack is still listed though nothing of it is loaded, which is how the note below can
        // name the pack that has the item.
        EXPECT_EQ(Find("vikings")->state, ModPacks::State::NotLoaded);
        EXPECT_FALSE(engine::Resources::Exists<WeaponData>("Viking"));
        EXPECT_EQ(ModPacks::MissingNote("Viking"), " (the mod pack \"vikings\" has it, but the game started with --mods off)");
        // No installed pack brings this item, so there is nothing to add and the note is empty.
        EXPECT_EQ(ModPacks::MissingNote("Nunchaku"), "");
    }
    // Set before the next Load, which is where the switch takes effect.
    ModPacks::SetSwitchedOn("vikings", false);
    {
        HeadlessGame game;
        Load(game);
        EXPECT_EQ(Find("vikings")->state, ModPacks::State::SwitchedOff);
        EXPECT_FALSE(engine::Resources::Exists<WeaponData>("Scythe"));
        EXPECT_NE(ModPacks::MissingNote("Scythe").find("switched off"), std::string::npos);
    }
    ModPacks::SetSwitchedOn("vikings", true);
    HeadlessGame game;
    Load(game);
    EXPECT_EQ(Find("vikings")->state, ModPacks::State::Loaded);
    EXPECT_TRUE(engine::Resources::Exists<WeaponData>("Scythe"));
}

// A pack's name becomes a settings key and a line on screen; a link in place of a pack leads out of the folder.
TEST_F(ModPackTest, PackFoldersThatCannotBePacksAreRefused) {
    fs::path good = Install();
    // The link points at a valid pack, so only its being a link can be the reason for refusal.
    fs::create_directory_symlink(good, mods_ / "linked");
    fs::create_directories(mods_ / ".hidden");
    fs::create_directories(mods_ / "two words");
    WriteAll(mods_ / "pack.zip", "PK");
    HeadlessGame game;
    Load(game);
    // Bad neighbours do not keep a good pack from loading.
    EXPECT_EQ(Find("vikings")->state, ModPacks::State::Loaded);
    for (const char* name : {"linked", ".hidden", "two words", "pack.zip"}) {
        SCOPED_TRACE(name);
        const ModPacks::Pack* p = Find(name);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->state, ModPacks::State::Skipped);
        EXPECT_TRUE(engine::Log::Contains("mod pack \"" + std::string(name) + "\" skipped: "));
    }
    EXPECT_NE(Find("linked")->problem.find("a link to one is not followed"), std::string::npos);
    EXPECT_NE(Find(".hidden")->problem.find("folder name"), std::string::npos);
    EXPECT_EQ(engine::Resources::Packs().size(), 1u);
}

// Two packs may not bring the same asset: the second in name order is skipped, naming the first.
TEST_F(ModPackTest, ACopyOfALoadedPackIsSkipped) {
    Install("vikings");
    Install("vikings2");
    HeadlessGame game;
    Load(game);
    EXPECT_EQ(Find("vikings")->state, ModPacks::State::Loaded);
    ASSERT_EQ(Find("vikings2")->state, ModPacks::State::Skipped);
    EXPECT_NE(Find("vikings2")->problem.find("items/Scythe.json: the pack \"vikings\" already has an asset of this name"),
              std::string::npos)
        << Find("vikings2")->problem;
    // Resources lists packs by full folder path, while ModPacks knows them by folder name.
    EXPECT_EQ(engine::Resources::Packs(), std::vector<std::string>{(mods_ / "vikings").string()});
}

TEST_F(ModPackTest, ALinkInPlaceOfTheModsFolderIsNotFollowed) {
    fs::path elsewhere = data_.dir() / "elsewhere";
    fs::create_directories(elsewhere);
    // The pack behind the link is intact, so nothing but the link can keep it out.
    fs::copy(kExample, elsewhere / "vikings", fs::copy_options::recursive);
    fs::remove_all(mods_);
    fs::create_directory_symlink(elsewhere, mods_);
    HeadlessGame game;
    Load(game);
    // Not even a skipped entry appears, unlike a linked pack inside a real mods folder.
    EXPECT_TRUE(ModPacks::All().empty());
    EXPECT_TRUE(engine::Log::Contains(mods_.string() + " is not a plain folder (a link is not followed)"));
    EXPECT_FALSE(engine::Resources::Exists<WeaponData>("Viking"));
}

TEST_F(ModPackTest, CheckOfOnePackListsEveryFault) {
    HeadlessGame game;
    ModPackLoader loader(*game.scenes, *game.physics);
    ModPacks::Pack described;
    EXPECT_EQ(loader.Check(kExample.string(), &described), std::vector<std::string>{});
    EXPECT_EQ(described.items.size(), 2u);
    fs::path pack = Install();
    fs::remove(pack / "sprites/vikings/icons/Scythe.svg");
    Replace(pack / "items/Viking.json", "\"weaponCost\"", "\"weaponPrice\"");
    // Load reports a damaged pack in one line; Check goes on after the first fault, so two damages
    // give two entries, the Scythe's before the Viking's.
    std::vector<std::string> faults = loader.Check(pack.string());
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].find("items/Scythe.json: weaponSprite"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("items/Viking.json: weaponPrice"), std::string::npos) << faults[1];
    // Checking leaves no pack registered, whether or not it found faults.
    EXPECT_TRUE(engine::Resources::Packs().empty());
}

// Checking a pack makes copies of its templates; a battle of base items plays bit for bit as without it (its
// bodies: the item bar has two entries more), and one with the pack's fighter and weapon repeats itself.
TEST_F(ModPackTest, BattlesStayDeterministicWithPacks) {
    BattleRunner::Script base;
    ASSERT_EQ(BattleRunner::Parse(BATTLE_TEST_DATA "/battles/two_ragdolls.json", base), "");
    BattleRunner::Script modded;
    ASSERT_EQ(BattleRunner::ParseText(R"({"seed": 5, "seconds": 8, "fight_at": 1,
        "place": [{"item": "Viking", "x": -6, "y": 0}, {"item": "Scythe", "x": -3, "y": 0},
                  {"item": "Ragdoll", "x": -5, "y": 0}, {"item": "Knight", "x": 6, "y": 0}]})", "modded.json", modded), "");
    // Each run gets a new game and cleared preferences, so two runs differ only in the script and
    // the pack.
    auto play = [&](const BattleRunner::Script& script, bool withPack) {
        engine::PlayerPrefs::DeleteAll();  // the first-game tutorial's objects count in the hash
        HeadlessGame game;
        if (withPack) Load(game);
        return game.PlayHashes(script, false);
    };
    std::vector<uint64_t> without = play(base, false);
    Install();
    EXPECT_EQ(play(base, true), without);
    std::vector<uint64_t> first = play(modded, true), second = play(modded, true);
    // Two empty runs would also compare equal; this makes sure there are hashes to compare.
    ASSERT_GE(first.size(), 5u);
    EXPECT_EQ(first, second);
}
