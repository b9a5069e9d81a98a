/*
 * Tests the controls around a battle: the end screen, double speed, the category locks and the
 * sandbox's fight and reset buttons. The first three groups build the few objects they need by
 * hand and call the components directly. The last group loads the sandbox scene and taps buttons
 * by name through the event system, so it also covers how the scene is wired. Where the effect of
 * a call comes only later, a test runs frames before it looks.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/data/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleController.h"
#include "game/battle/EndScreenController.h"
#include "game/battle/GameSpeedControler.h"
#include "game/battle/GeneralCanvas.h"
#include "game/battle/LockItemCategories.h"
#include "game/battle/SpawnItemController.h"
#include "game/actor/weapon/WeaponData.h"
#include "game/modes/dungeon/ToastMessage.h"
#include "engine/data/Resources.h"
#include "game/frontend/CenteredButtonRow.h"
#include "game/modes/dungeon/LevelManager.h"
#include "tests/support/BattleStandIns.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempContent.h"

using namespace engine;
using standins::Journal;

namespace {

// An end screen with both banners and the next button, beside a battle controller and a level manager.
class EndScreenTest : public EngineFixture {
protected:
    // The panel is hidden last, after its children are in place, so each test starts with a closed
    // end screen.
    EndScreenTest() {
        Journal().clear();
        battle = Make("Battle")->AddComponent<BattleController>();
        levels = Make("Levels")->AddComponent<LevelManager>();
        end = Make("End")->AddComponent<EndScreenController>();
        GameObject* panel = Make("Panel", &end->transform());
        end->showerPanel.Reset(panel);
        end->blueTeamImage.Reset(Make("Blue", &panel->transform())->AddComponent<Image>());
        end->redTeamImage.Reset(Make("Red", &panel->transform())->AddComponent<Image>());
        end->nextButton.Reset(Make("Next", &panel->transform()));
        panel->SetActive(false);
    }
    // Looks at the banner's own flag, not at whether the panel around it is open.
    bool Shown(const Ref<Image>& image) const { return image->gameObject().activeSelf(); }
    BattleController* battle = nullptr;
    EndScreenController* end = nullptr;
    LevelManager* levels = nullptr;
};

TEST_F(EndScreenTest, BannersAndTheNextButtonFollowTheWinnerAndTheMode) {
    struct Case { bool dungeon, endless; Team winner; bool nextBefore, next; };
    // The sandbox and dungeon rows start the next button in the opposite state, so they pass only
    // if the call changes it: hidden in the sandbox and after a dungeon loss, shown after a
    // dungeon win. The endless rows go from hidden to hidden and from shown to shown, which means
    // the button keeps the state it had.
    for (Case c : {Case{false, false, Team::BlueTeam, true, false}, Case{false, false, Team::RedTeam, true, false},
                   Case{true, false, Team::BlueTeam, false, true}, Case{true, false, Team::RedTeam, true, false},
                   Case{false, true, Team::BlueTeam, false, false}, Case{false, true, Team::RedTeam, true, true}}) {
        battle->dungeonMode = c.dungeon;
        battle->endlessMode = c.endless;
        end->nextButton->SetActive(c.nextBefore);
        end->ShowEndSreen(c.winner);
        bool blue = c.winner == Team::BlueTeam;
        std::string what = "dungeon " + std::to_string(c.dungeon) + " endless " + std::to_string(c.endless) + " blue " +
                           std::to_string(blue);
        EXPECT_TRUE(end->showerPanel->activeSelf()) << what;
        EXPECT_EQ(Shown(end->blueTeamImage), blue) << what;
        EXPECT_EQ(Shown(end->redTeamImage), !blue) << what;
        EXPECT_EQ(end->nextButton->activeSelf(), c.next) << what;
        end->ClosePanel();
        EXPECT_FALSE(end->showerPanel->activeSelf());
    }
}

// The buttons the screen offers are centred on the frame it shows, not a frame later.
TEST_F(EndScreenTest, ButtonsAreCentredTheMomentTheScreenShows) {
    // Gives an object what the row needs to place it: a rectangle 200 wide at the given x, and a
    // Button.
    auto button = [](GameObject* go, float x) {
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchoredPosition = {x, -200};
        rt->sizeDelta = {200, 80};
        go->AddComponent<Button>();
        return rt;
    };
    RectTransform* replay = button(Make("Replay", &end->showerPanel->transform()), -100);
    RectTransform* next = button(end->nextButton.get(), 100);
    end->showerPanel->AddComponent<CenteredButtonRow>()->spacing = 30;
    battle->dungeonMode = true;
    // Next starts hidden, so the win has to show it before the row is laid out; a row centred
    // first would count Replay alone.
    end->nextButton->SetActive(false);
    end->ShowEndSreen(Team::BlueTeam);  // a dungeon win offers both
    // Two buttons 200 wide with a gap of 30 take 430, so the row runs from -215 to 215 and the
    // centres lie at -215 + 100 = -115 and 115. No frame has run since the screen was shown.
    EXPECT_FLOAT_EQ(replay->anchoredPosition.x, -115);
    EXPECT_FLOAT_EQ(next->anchoredPosition.x, 115);
    end->ClosePanel();
    end->ShowEndSreen(Team::RedTeam);  // a loss offers Replay alone
    EXPECT_FLOAT_EQ(replay->anchoredPosition.x, 0);
}

TEST_F(EndScreenTest, ReplayInTheSandboxClearsTheFieldLikeReset) {
    // Runs a frame before the count is read, so that anything the level manager sets up at its
    // start is not put down to the replay.
    Frames(1);
    int setups = levels->setupGeneration();
    auto* red = Make("red")->AddComponent<ActorController>();
    red->SetTeam(Team::RedTeam);
    battle->addMember(red);
    // The fighter is destroyed by the replay, so it is followed through a Ref that turns empty.
    Ref<GameObject> redRef(&red->gameObject());
    battle->StartFight();
    end->ShowEndSreen(Team::BlueTeam);
    end->ReplayClicked();
    Frames(1);
    EXPECT_FALSE(redRef);
    EXPECT_FALSE(battle->isBattle);
    EXPECT_FALSE(end->showerPanel->activeSelf());
    EXPECT_EQ(levels->setupGeneration(), setups) << "the level manager is for dungeons";
}

// In dungeon mode the same two buttons lead to the level manager. Unlike the sandbox's replay,
// this one must leave isBattle on.
TEST_F(EndScreenTest, InADungeonReplayAndNextGoToTheLevelManagerAndKeepTheFight) {
    battle->dungeonMode = true;
    battle->StartFight();
    end->ShowEndSreen(Team::RedTeam);
    int setups = levels->setupGeneration();
    end->ReplayClicked();
    EXPECT_TRUE(battle->isBattle) << "a rebuilt level fights at once";
    EXPECT_FALSE(end->showerPanel->activeSelf());
    end->ShowEndSreen(Team::BlueTeam);
    end->NextClicked();
    // Replay sets up one level and next sets up two, so 1 + 2 = 3. No frame runs after the count
    // was read, so all three come from the two clicks.
    EXPECT_EQ(levels->setupGeneration() - setups, 3) << "replay, then next: the reset's replay and the next level";
    EXPECT_FALSE(end->showerPanel->activeSelf());
}

class SpeedTest : public EngineFixture {};

// The speed is changed in a scene that has the control and checked in one that does not, so the
// scale has to outlive the component that set it.
TEST_F(SpeedTest, DoubleSpeedSurvivesASceneLoad) {
    TempContent content;
    // The order of this list gives the build indices: A is 0 and B is 1.
    content.Write("build.json", R"({"scenes": ["A", "B"]})");
    content.Write("scenes/A.json", R"({"objects": [{"name": "Speed", "components": [{"type": "GameSpeedControler"}]}]})");
    content.Write("scenes/B.json", R"({"objects": []})");
    SceneManager scenes(engine());
    scenes.LoadBuildList();
    scenes.LoadScene(0);
    engine().FindObjectOfType<GameSpeedControler>()->SpeedupClick();
    scenes.LoadScene(1);
    Frames(2);
    EXPECT_FLOAT_EQ(Time::timeScale, 2);
    // Frames must have run since the load for deltaTime to be worked out again; it then shows that
    // the scale is really applied and not just stored.
    EXPECT_FLOAT_EQ(Time::deltaTime, 2 * kFrame);
}

class LockTest : public EngineFixture {
protected:
    LockTest() {
        lock = Make("Lock")->AddComponent<LockItemCategories>();
        for (int i = 0; i < 8; ++i) {
            GameObject* go = Make("Category" + std::to_string(i));
            go->AddComponent<Button>();
            auto* b = go->AddComponent<CategoriesSelectedButton>();
            b->lockIcon.Reset(Make("LockIcon", &go->transform()));
            b->lockIcon->SetActive(false);  // as laid out
            lock->categoriesButtons.emplace_back(b);
        }
    }
    // Gives one letter per category in list order, 'o' for open and 'x' for locked, and checks on
    // the way that the lock icon shows exactly on the locked ones. It reads through each entry, so
    // it must not be used once a button has been taken out of the list.
    std::string Usable() const {
        std::string s;
        for (auto& b : lock->categoriesButtons) {
            bool open = b->button()->interactable;
            EXPECT_EQ(b->lockIcon->activeSelf(), !open);
            s += open ? 'o' : 'x';
        }
        return s;
    }
    LockItemCategories* lock = nullptr;
};

TEST_F(LockTest, OnlyTheListedCategoriesStayUsable) {
    EXPECT_EQ(Usable(), "oooooooo") << "laid out unlocked";
    lock->SetLock({ItemCategories::character, ItemCategories::shield});
    // The two listed categories are the entries at 0 and 4; the other six are locked.
    EXPECT_EQ(Usable(), "oxxxoxxx");
    lock->SetLock({});
    // An empty list locks everything; it does not mean "no restriction".
    EXPECT_EQ(Usable(), "xxxxxxxx");
    lock->categoriesButtons[2].Reset();  // a missing button is skipped
    lock->SetLock({ItemCategories::ranged, ItemCategories::ride});
    // The previous call had locked this button, so finding it open shows that the loop went on
    // past the missing entry 2. It is read directly because Usable would stumble over that entry.
    EXPECT_EQ(lock->categoriesButtons[7]->button()->interactable, true);
}

// The sandbox scene as a player meets it.
class SandboxScreenTest : public EngineFixture {
protected:
    // Both members below are initialised before this body runs, although they are declared after
    // it. The build list has to be loaded before a scene can be picked by its index.
    SandboxScreenTest() {
        scenes.LoadBuildList();
        scenes.LoadScene(1);
        Frames(3);
    }
    // Presses and releases at the centre of the named object's rectangle, within one frame, as a
    // quick tap would. A missing object fails the test but returns only from this helper, so the
    // caller goes on.
    void Tap(const std::string& name) {
        GameObject* go = engine().FindObjectByName(name);
        ASSERT_NE(go, nullptr) << name;
        UIRect r = go->GetComponent<RectTransform>()->rect();
        Vec2 p{r.x + r.w / 2, r.y + r.h / 2};
        events.ProcessPointer(0, p, TouchPhase::Began);
        events.ProcessPointer(0, p, TouchPhase::Ended);
    }
    // The side follows from x: the tests here place blue fighters at -6 and red ones at 6.
    void Place(float x) {
        SpawnItemController::Instance()->Place(*Resources::Load<WeaponData>("Ragdoll"), {x, 0, 0});
    }
    void PlaceBoth() {
        Place(-6);
        Place(6);
    }
    SceneManager scenes{engine()};
    EventSystem events{engine()};
};

// A fight needs a fighter on each side (in a dungeon, whose red side is the level's, one blue fighter); a
// press without starts nothing, keeps the button and says what is missing.
TEST_F(SandboxScreenTest, FightWithASideLeftEmptyStartsNothingAndSaysWhatIsMissing) {
    auto* battle = engine().FindObjectOfType<BattleController>();
    GameObject* fight = engine().FindObjectByName("FightButton");
    auto* toast = engine().FindObjectOfType<ToastMessage>();
    ASSERT_NE(toast, nullptr);
    std::vector<std::string> refused;
    // Collects every refusal, so the test can tell a single message from a repeated one.
    GeneralCanvas::Instance()->OnFightRefused.Subscribe([&](const std::string& why) { refused.push_back(why); });
    const std::string each = "Place a fighter on each side", blue = "Place at least one fighter";
    struct Case { bool dungeon, blue, red; std::string message; };
    // The two rows with an empty message are the ones where the fight starts. In a dungeon the
    // missing blue fighter is what is reported, whether or not red has anyone.
    for (const Case& c : {Case{false, false, false, each}, Case{false, true, false, each}, Case{false, false, true, each},
                          Case{true, false, true, blue}, Case{true, false, false, blue}, Case{false, true, true, ""},
                          Case{true, true, true, ""}}) {
        std::string what = "dungeon " + std::to_string(c.dungeon) + " blue " + std::to_string(c.blue) + " red " +
                           std::to_string(c.red);
        // Dungeon mode is switched off for the reset, so that it only clears the field; a reset in
        // dungeon mode would also rebuild a level. The mode under test is set once the old
        // fighters are gone.
        battle->dungeonMode = false;
        battle->ButtonReset();
        Frames(1);
        battle->dungeonMode = c.dungeon;
        if (c.blue) Place(-6);
        if (c.red) Place(6);
        // Several rows in a row expect the same text, so a message left from the row before would
        // hide one that never came.
        toast->txt->text.clear();
        refused.clear();
        Tap("FightButton");
        Frames(1);
        if (c.message.empty()) {
            EXPECT_TRUE(battle->isBattle) << what;
            EXPECT_TRUE(refused.empty()) << what;
            // The fight started here is ended by the reset at the top of the next pass.
            continue;
        }
        EXPECT_FALSE(battle->FightUnderway()) << what;
        EXPECT_TRUE(fight->activeSelf()) << what << ": the button stays for the next try";
        EXPECT_EQ(toast->txt->text, c.message) << what;
        EXPECT_EQ(refused, std::vector<std::string>{c.message}) << what;
    }
}

// Reset is checked straight after the tap: the fight is off and the button is back without a frame
// in between, while the start needs one.
TEST_F(SandboxScreenTest, FightAndResetButtonsDriveTheBattle) {
    auto* battle = engine().FindObjectOfType<BattleController>();
    GameObject* fight = engine().FindObjectByName("FightButton");
    PlaceBoth();
    Tap("FightButton");
    Frames(1);  // the sandbox lays its battle out at the frame's end
    EXPECT_TRUE(battle->isBattle);
    EXPECT_FALSE(fight->activeSelf());
    Tap("ResetButton");
    EXPECT_FALSE(battle->isBattle);
    EXPECT_TRUE(fight->activeSelf());
    for (int i = 0; i < 8; ++i) EXPECT_NE(engine().FindObjectByName("Category" + std::to_string(i)), nullptr) << i;
    EXPECT_NE(engine().FindObjectByName("Ragdoll"), nullptr) << "the characters list opens";
    EXPECT_FALSE(engine().FindObjectOfType<EndScreenController>()->showerPanel->activeSelf());
}

TEST_F(SandboxScreenTest, TheEndScreenNamesTheWinnerAndReplayCloses) {
    auto* end = engine().FindObjectOfType<EndScreenController>();
    // The screen is opened directly, without a fight, so only the scene's wiring of banners and
    // buttons is under test.
    end->ShowEndSreen(Team::RedTeam);
    Frames(1);  // the panel's buttons wake once it shows
    EXPECT_TRUE(engine().FindObjectByName("RedBanner")->activeSelf());
    EXPECT_FALSE(end->blueTeamImage->gameObject().activeSelf());
    EXPECT_FALSE(end->nextButton->activeSelf());
    // This goes through the pointer rather than ReplayClicked, so it fails if the scene's button
    // is not connected to the end screen.
    Tap("ReplayButton");
    EXPECT_FALSE(engine().FindObjectOfType<EndScreenController>()->showerPanel->activeSelf());
}

}  // namespace
