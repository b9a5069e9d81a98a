/*
 * Drives the unit creator panel inside the loaded sandbox scene and checks the composed unit, the
 * status line, the files written and the lookup through CustomUnits. Input comes two ways:
 * injected keys, which need a frame to reach the panel, and direct calls to the panel's methods,
 * whose results are read at once. The units folder is redirected before the scene loads and put
 * back afterwards, because it is a static setting that outlives one test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "game/actor/weapon/WeaponData.h"
#include "game/sandbox/CustomUnits.h"
#include "game/sandbox/LayoutPanel.h"
#include "game/sandbox/UnitCreatorPanel.h"
#include "tests/support/GameFixture.h"

using namespace engine;
namespace fs = std::filesystem;

// The sandbox screen as shipped, its units in a folder of the test's own.
class UnitCreatorPanelTest : public GameFixture {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side out of each other's folder; the
        // removal clears leftovers from an earlier run that had the same id.
        dir = fs::temp_directory_path() / ("unit-panel-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        CustomUnits::SetFolder(dir.string());
        scenes.LoadScene(1);
        Frames(1);
        panel = engine().FindObjectOfType<UnitCreatorPanel>();
        // A fatal failure here makes gtest skip the test body, so the tests can use `panel`
        // unchecked.
        ASSERT_NE(panel, nullptr);
    }
    // gtest calls this even when SetUp failed, so the folder setting does not leak into the next
    // test.
    void TearDown() override {
        CustomUnits::SetFolder("");
        fs::remove_all(dir);
    }
    void Keys(std::initializer_list<SDL_Keycode> keys) {
        // All keys go down before the one frame runs, so a list such as Ctrl and U is seen as a
        // chord.
        for (SDL_Keycode k : keys) Input::InjectKeyDown(k);
        Frames(1);
    }
    fs::path dir;
    UnitCreatorPanel* panel = nullptr;
};

// Ctrl+U opens it; the rows step through the catalogue, none included for a shield; the name is typed
// without the one-key commands firing; SAVE writes the unit and priced it as its parts.
TEST_F(UnitCreatorPanelTest, ComposesNamesAndSavesAUnit) {
    Keys({SDLK_LCTRL, SDLK_u});
    ASSERT_TRUE(panel->open());
    EXPECT_EQ(panel->unit().shield, "") << "a new unit has no shield";
    panel->Next(UnitCreatorPanel::kShield);
    EXPECT_FALSE(panel->unit().shield.empty());
    panel->Previous(UnitCreatorPanel::kShield);
    EXPECT_EQ(panel->unit().shield, "") << "stepping back past the first shield is none again";
    // One step back from a new unit's weapon wraps round to the end of the list.
    panel->Previous(UnitCreatorPanel::kWeapon);
    const std::string weapon = panel->unit().weapon;
    EXPECT_EQ(Resources::Load<WeaponData>(weapon)->type, weapon_type::ranged) << "the last weapon is a ranged one";
    panel->Next(UnitCreatorPanel::kMount);
    EXPECT_EQ(panel->unit().mount, "Horse");
    // Taken before typing, since the T below would otherwise change it through the speed key.
    float speed = Time::timeScale;
    // Four key presses build the name: Shift+T gives "T", O gives "o", Shift+minus gives "_" and 1
    // gives "1".
    Keys({SDLK_LSHIFT, SDLK_t});
    Keys({SDLK_o});
    Keys({SDLK_LSHIFT, SDLK_MINUS});
    Keys({SDLK_1});
    EXPECT_EQ(panel->unit().name, "To_1");
    EXPECT_EQ(Time::timeScale, speed) << "T was typed, not the speed key";
    panel->SaveClicked();
    ASSERT_TRUE(fs::exists(dir / "To_1.json")) << panel->status();
    EXPECT_EQ(panel->status(), "Saved To_1 (" + std::to_string(panel->unit().Price()) + " coins)");
    std::string err;
    // The saved unit must be found under its prefixed name straight away, without loading the
    // scene again.
    const CustomUnitRecord* record = CustomUnits::Find("custom:To_1", err);
    ASSERT_NE(record, nullptr) << err;
    EXPECT_EQ(record->unit().weapon, weapon);
    EXPECT_EQ(record->weaponCost, panel->unit().Price());
    // The right Ctrl key works like the left, and the same chord closes an open panel.
    Keys({SDLK_RCTRL, SDLK_u});
    EXPECT_FALSE(panel->open());
}

TEST_F(UnitCreatorPanelTest, ABadNameIsRefusedAndASavedUnitOpensAgainAndDeletes) {
    panel->Open();
    panel->SetName("");
    panel->SaveClicked();
    EXPECT_EQ(panel->status(), "Name the unit with letters, digits, - and _");
    // SetUp removed the folder, so a missing folder counts as nothing written just as an empty one
    // does.
    EXPECT_TRUE(!fs::exists(dir) || fs::is_empty(dir));
    panel->SetName("Rider");
    panel->Next(UnitCreatorPanel::kMount);
    panel->Next(UnitCreatorPanel::kTint);
    panel->SaveClicked();
    // Resets the panel, so that the mount and tint seen after Pick can only come from the saved
    // unit and not from what was left on screen.
    panel->NewClicked();
    EXPECT_EQ(panel->unit().mount, "");
    // Rider is the only unit saved, so it sits at index 0.
    panel->Pick(0);
    EXPECT_EQ(panel->status(), "Editing Rider");
    EXPECT_EQ(panel->unit().name, "Rider");
    EXPECT_EQ(panel->unit().mount, "Horse");
    EXPECT_FALSE(panel->unit().tint == Color{}) << "the tint comes back with it";
    panel->DeleteClicked();
    EXPECT_EQ(panel->status(), "Deleted Rider");
    EXPECT_FALSE(fs::exists(dir / "Rider.json"));
    std::string err;
    EXPECT_EQ(CustomUnits::Find("custom:Rider", err), nullptr);
    EXPECT_NE(err.find("no unit \"Rider\""), std::string::npos) << err;
}

// With the layouts panel open beneath it, keys go to the panel opened last, and back once it closes.
TEST_F(UnitCreatorPanelTest, TwoOpenPanelsNeverBothTakeAKey) {
    auto* layouts = engine().FindObjectOfType<LayoutPanel>();
    ASSERT_NE(layouts, nullptr);
    // The order of opening matters: the layouts panel first, the unit panel second and therefore
    // on top.
    layouts->Open();
    layouts->SetName("L");
    panel->Open();
    panel->SetName("U");
    Keys({SDLK_a});
    EXPECT_EQ(panel->unit().name, "Ua");
    EXPECT_EQ(layouts->name(), "L");
    // With the top panel closed the next key belongs to the layouts panel, which adds "b" to the
    // "L" it kept.
    panel->Close();
    Keys({SDLK_b});
    EXPECT_EQ(layouts->name(), "Lb");
    EXPECT_EQ(panel->unit().name, "Ua");
}
