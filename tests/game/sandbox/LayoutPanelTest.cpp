#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Time.h"
#include "engine/data/JsonFile.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "game/battle/BattleController.h"
#include "game/battle/PickUpItem.h"
#include "game/battle/SpawnItemController.h"
#include "game/replay/ReplayTrack.h"
#include "game/replay/ReplayViewer.h"
#include "game/sandbox/LayoutPanel.h"
#include "tests/support/GameFixture.h"

using namespace engine;
namespace fs = std::filesystem;

// The sandbox screen as shipped, with its layouts in a folder of the test's own.
class LayoutPanelTest : public GameFixture {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("layout-panel-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        scenes.LoadScene(1);
        Frames(1);
        panel = engine().FindObjectOfType<LayoutPanel>();
        ASSERT_NE(panel, nullptr);
        panel->folder = dir.string();
        spawner = SpawnItemController::Instance();
        battle = BattleController::Instance();
    }
    void TearDown() override { fs::remove_all(dir); }
    GameObject* Tap(const std::string& item, float x) {
        GameObject* before = nullptr;
        spawner->SetData(Resources::Load<WeaponData>(item));
        EventToken token = spawner->OnItemPlaced.Subscribe([&before](const WeaponData*, Vec3, Team, GameObject* made) { before = made; });
        spawner->SpawnClick({x, 0});
        spawner->OnItemPlaced.Unsubscribe(token);
        return before;
    }
    void Keys(std::initializer_list<SDL_Keycode> keys) {
        for (SDL_Keycode k : keys) Input::InjectKeyDown(k);
        Frames(1);
    }
    size_t Members(Team team) { return battle->Members(team).size(); }

    fs::path dir;
    LayoutPanel* panel = nullptr;
    SpawnItemController* spawner = nullptr;
    BattleController* battle = nullptr;
};

TEST_F(LayoutPanelTest, CtrlSSavesWhatIsOnTheFieldAndCtrlOPutsItBack) {
    Tap("Knight", -5);
    Tap("Sword", -4);
    GameObject* removed = Tap("Ragdoll", -8);
    Tap("Brute", 6);
    Frames(1);
    Destroy(removed);  // taken off the field again before the battle
    Frames(1);
    Keys({SDLK_LCTRL, SDLK_s});
    ASSERT_TRUE(panel->open()) << "the first Ctrl+S opens the panel";
    panel->SetName("rush");
    Keys({SDLK_LCTRL, SDLK_s});
    EXPECT_FALSE(panel->open()) << panel->status();
    ASSERT_TRUE(fs::exists(dir / "rush.json")) << panel->status();

    battle->ButtonReset();
    Frames(2);
    ASSERT_EQ(Members(Team::BlueTeam) + Members(Team::RedTeam), 0u);
    Keys({SDLK_RCTRL, SDLK_o});
    ASSERT_TRUE(panel->open());
    Keys({SDLK_RCTRL, SDLK_o});
    EXPECT_EQ(panel->status(), "Loaded rush (3 items)");
    Frames(1);
    EXPECT_EQ(Members(Team::BlueTeam), 1u);
    EXPECT_EQ(Members(Team::RedTeam), 1u);
    EXPECT_EQ(engine().FindObjectsOfType<PickUpItem>().size(), 1u);
    std::vector<LayoutStore::Placement> now = panel->Placements();
    ASSERT_EQ(now.size(), 3u);
    EXPECT_EQ(now[0].item, "Knight");
    EXPECT_EQ(now[1].item, "Sword");
    EXPECT_EQ(now[2].item, "Brute");
    EXPECT_FLOAT_EQ(now[2].x, 6);

    battle->StartFight();  // pick-ups on the ground go at Fight; the layout keeps them
    Frames(2);
    EXPECT_EQ(panel->Placements().size(), 3u);
}

// Typed keys name the slot, and the letters that are also commands (T: speed) are only typed.
TEST_F(LayoutPanelTest, TypingNamesTheSlotWhileThePanelIsOpen) {
    panel->Open();
    panel->SetName("");
    float speed = Time::timeScale;
    Keys({SDLK_t});
    Keys({SDLK_e});
    Keys({SDLK_LSHIFT, SDLK_MINUS});
    Keys({SDLK_4});
    Keys({SDLK_x});
    Keys({SDLK_BACKSPACE});
    EXPECT_EQ(panel->name(), "te_4");
    EXPECT_EQ(Time::timeScale, speed);
    panel->SaveClicked();
    EXPECT_EQ(panel->status(), "Nothing is placed yet");
    panel->Close();
    Keys({SDLK_t});
    EXPECT_NE(Time::timeScale, speed) << "closed, T is the speed key again";
}

// The name the panel offers on opening (a free one, the last slot used, a picked slot) is replaced by what
// the player types, not extended; Backspace edits it.
TEST_F(LayoutPanelTest, TypingReplacesTheOfferedName) {
    panel->Open();
    ASSERT_EQ(panel->name(), "layout1");
    Keys({SDLK_a});
    Keys({SDLK_b});
    EXPECT_EQ(panel->name(), "ab");
    panel->Close();
    panel->Open();
    Keys({SDLK_BACKSPACE});
    EXPECT_EQ(panel->name(), "a") << "reopened on the same name, Backspace edits it";
    Keys({SDLK_c});
    EXPECT_EQ(panel->name(), "ac");
}

// Opened with its load button, the panel offers a saved slot, so a second press loads it.
TEST_F(LayoutPanelTest, OpenedToLoadItOffersASavedSlot) {
    Tap("Knight", -5);
    Frames(1);
    panel->Open();
    panel->SetName("rush");
    panel->SaveClicked();
    ASSERT_FALSE(panel->open()) << panel->status();
    panel->SetName("");
    panel->LoadButton();
    ASSERT_TRUE(panel->open());
    EXPECT_EQ(panel->name(), "rush");
    panel->LoadButton();
    EXPECT_EQ(panel->status(), "Loaded rush (1 items)");
}

// The panel's REPLAYS rows list the saved replays; Load watches the one picked, and one saved by a newer game
// is refused on the status line with nothing played.
TEST_F(LayoutPanelTest, ListsSavedReplaysAndWatchesThePickedOne) {
    std::vector<BattleLayout::Unit> units(2);
    units[0].item = units[1].item = Resources::Load<WeaponData>("Ragdoll");
    units[0].at = {-3, 0, 0};
    units[1].at = {3, 0, 0};
    Replay replay;
    replay.battleSeed = 7;
    replay.steps = 120;
    replay.layout = BattleLayout::FromUnits(units);
    fs::create_directories(dir / "replays");
    panel->replayFolder = (dir / "replays").string();
    std::ofstream(dir / "replays" / "duel.json") << replay.ToDocument().dump();
    nlohmann::json newer = replay.ToDocument();
    newer["format"] = Replay::kFormat + 1;
    newer.erase(JsonFile::kCheckKey);
    std::ofstream(dir / "replays" / "later.json") << newer.dump();

    panel->LoadButton();
    panel->ReplaysClicked();
    ASSERT_TRUE(panel->listsReplays());
    panel->Pick(1);
    ASSERT_EQ(panel->name(), "later");
    panel->LoadClicked();
    EXPECT_NE(panel->status().find("newer version of the game"), std::string::npos) << panel->status();
    EXPECT_EQ(ReplayViewer::Active(), nullptr);
    panel->Pick(0);
    panel->LoadClicked();
    ASSERT_NE(ReplayViewer::Active(), nullptr) << panel->status();
    EXPECT_FALSE(panel->open());
    ReplayViewer::Active()->RunSeek();
    Frames(2);
    EXPECT_TRUE(ReplayTrack::Playing());
    EXPECT_EQ(Members(Team::BlueTeam), 1u) << "the replay's armies are on the field";
    ReplayViewer::Active()->Close();
    EXPECT_FALSE(ReplayTrack::Playing());
}
