/*
 * Checks how a BattleController starts, ends and resets a fight, in a small scene built by hand.
 * The fixture wires up an end screen, a rating prompt and a fight button whose showing and hiding
 * goes into a shared journal, and it counts the win events. A test places fighters, starts the
 * fight, destroys some of them and runs frames, then compares the counters and the journal's
 * order. The last test loads a real scene beside the hand-built one, because the endless mode's
 * reset reloads its scene.
 */
#include <gtest/gtest.h>

#include "engine/data/SceneManager.h"
#include "engine/render/Camera.h"
#include "game/battle/BattleController.h"
#include "game/modes/dungeon/LevelManager.h"
#include "game/battle/EndScreenController.h"
#include "game/battle/GeneralCanvas.h"
#include "game/battle/PickUpItem.h"
#include "game/camera/CameraController.h"
#include "tests/support/BattleStandIns.h"
#include "game/frontend/RatePanel.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDataFolder.h"

using namespace engine;
using standins::Journal;

namespace {
// Journals when its object is shown or hidden, so the end screen's panel and the fight button can be
// checked in order with the other scene calls.
class ShowWatch : public Component {
    REFLECT_TYPE(ShowWatch)
    std::string shown, hidden;
    // The entry comes from the object's real change of state, so showing an object that is already
    // shown adds nothing to the journal.
    void OnEnable() override { Journal().push_back(shown); }
    void OnDisable() override { Journal().push_back(hidden); }
};
}  // namespace
REFLECT(ShowWatch, Component) {}

class BattleControllerTest : public EngineFixture {
protected:
    BattleController* battle = nullptr;
    Camera* camera = nullptr;
    // The subscriptions made in SetUp raise these for the whole test; a test that loops has to
    // zero them itself between passes.
    int redWins = 0, greenWins = 0, dungeonWins = 0, memberUpdates = 0;
    TempDataFolder data;  // the rating prompt reads the settings store

    void SetUp() override {
        Journal().clear();
        // The registry creates the component by type name under its own pointer type, so the
        // pointer is released and wrapped again to hand ownership to Attach as a Component.
        for (const char* name : {"LevelManager"})
            Make(name)->Attach(std::unique_ptr<Component>(static_cast<Component*>(TypeRegistry::Find(name)->Create().release())));
        MakeRatePanel();
        MakeEndScreen();
        MakeFightCanvas();
        camera = Make("Camera")->AddComponent<Camera>();
        Make("CameraController")->AddComponent<CameraController>();
        battle = Make("Battle")->AddComponent<BattleController>();
        battle->OnRedTeamWin.Subscribe([this] { ++redWins; });
        battle->OnGreenTeamWin.Subscribe([this] { ++greenWins; });
        battle->OnDungeOnWin.Subscribe([this] { ++dungeonWins; });
        battle->OnTeamMemberUpdated.AddListener([this] { ++memberUpdates; });
        Frames(1);
        Journal().clear();  // the watched objects were shown and hidden while being built
    }
    // The team is set before the fighter is added, so that it is registered on the side it is
    // meant for.
    ActorController* Fighter(Team team) {
        auto* a = Make(team == Team::BlueTeam ? "blue" : "red")->AddComponent<ActorController>();
        a->SetTeam(team);
        battle->addMember(a);
        return a;
    }
    // Destruction is only queued here. The object goes, and the teams lose their member, once
    // frames have run.
    static void Kill(ActorController* a) { engine::Destroy(&a->gameObject()); }
    // The labels are filled in after the component is added, so what is journalled while the scene
    // is built means nothing and SetUp discards it.
    static ShowWatch* Watch(GameObject* go, const char* shown, const char* hidden) {
        auto* w = go->AddComponent<ShowWatch>();
        w->shown = shown;
        w->hidden = hidden;
        return w;
    }
    // The panel starts hidden, so that the first ShowEndSreen really enables it and is journalled.
    // No next button is set, so the end screen also has to work without one here.
    void MakeEndScreen() {
        auto* end = Make("EndScreenController")->AddComponent<EndScreenController>();
        GameObject* panel = Make("Panel", &end->transform());
        Watch(panel, "ShowEndSreen", "ClosePanel");
        end->showerPanel.Reset(panel);
        end->blueTeamImage.Reset(Make("Blue", &panel->transform())->AddComponent<Image>());
        end->redTeamImage.Reset(Make("Red", &panel->transform())->AddComponent<Image>());
        panel->SetActive(false);
        endScreen.Reset(end);
    }
    // A rating prompt with enough play time gathered that a call shows it.
    void MakeRatePanel() {
        auto* rate = Make("RatePanel")->AddComponent<RatePanel>();
        GameObject* panel = Make("Panel", &rate->transform());
        Watch(panel, "ShowPanel", "HidePanel");
        rate->showPanel.Reset(panel);
        rate->deltatime = RatePanel::kPlaySeconds + 1;
    }
    // The journal's names stand for the effect on the button: "ResetStartFight" when it appears
    // and "FightClick" when it disappears. StartFight called directly on the controller leaves the
    // button alone and so writes neither.
    void MakeFightCanvas() {
        auto* canvas = Make("GeneralCanvas")->AddComponent<GeneralCanvas>();
        GameObject* fight = Make("Fight", &canvas->transform());
        Watch(fight, "ResetStartFight", "FightClick");
        canvas->fightButton.Reset(fight->AddComponent<ButtonClick>());
        fightButton.Reset(fight);
    }
    // Which banner the end screen shows.
    std::string Banner() const {
        // activeSelf reads each banner's own flag, so the answer does not depend on whether the
        // panel around them is open.
        bool blue = endScreen->blueTeamImage->gameObject().activeSelf();
        bool red = endScreen->redTeamImage->gameObject().activeSelf();
        return blue == red ? "both or none" : blue ? "blue" : "red";
    }
    Ref<EndScreenController> endScreen;
    Ref<GameObject> fightButton;
    // Draws are left out, so a test can tell a draw from a win of any kind by a sum of 0.
    int Wins() const { return redWins + greenWins + dungeonWins; }
};

// Neither side is tested first: both gone in one frame is a draw, in the sandbox and in the dungeon alike.
TEST_F(BattleControllerTest, ADoubleWipeIsADrawNotAWinForTheSideTestedLast) {
    int draws = 0;
    battle->OnDraw.Subscribe([&] { ++draws; });
    for (bool dungeon : {false, true}) {
        SCOPED_TRACE(dungeon ? "dungeon" : "sandbox");
        battle->dungeonMode = dungeon;
        // The listeners stay subscribed over both passes, so the counts of the sandbox pass would
        // otherwise leak into the dungeon pass.
        redWins = greenWins = dungeonWins = draws = 0;
        Journal().clear();
        auto* red = Fighter(Team::RedTeam);
        auto* blue = Fighter(Team::BlueTeam);
        battle->StartFight();
        Frames(1);
        Kill(red);
        Kill(blue);
        // Two frames leave room for the queued destruction to take effect and then for the
        // controller to notice the empty sides.
        Frames(2);
        EXPECT_EQ(Wins(), 0);
        EXPECT_EQ(draws, 1);
        EXPECT_EQ(Journal(), (std::vector<std::string>{"ShowEndSreen"})) << "the end screen opens, once";
        EXPECT_EQ(Banner(), "both or none") << "no side's banner";
        EXPECT_FALSE(battle->hasOnCombat);
        EXPECT_TRUE(battle->isBattle) << "the fight stays on until a reset";
        // The panel has to be hidden again, or the second pass would show a panel that is already
        // active and journal nothing. The "ClosePanel" entry this writes is cleared at the top of
        // the next pass.
        endScreen->ClosePanel();
    }
}

// Dungeon mode has its own event for a blue win, OnDungeOnWin, but a red win is still raised
// through OnRedTeamWin and shows the red banner.
TEST_F(BattleControllerTest, RedWinsInDungeonModeWithTheOrdinaryRedEnd) {
    battle->dungeonMode = true;
    auto* blue = Fighter(Team::BlueTeam);
    Fighter(Team::RedTeam);
    battle->StartFight();
    Kill(blue);
    Frames(2);
    EXPECT_EQ(redWins, 1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"ShowEndSreen"}));
    EXPECT_EQ(Banner(), "red");
}

TEST_F(BattleControllerTest, OneSideNeverPlacedMeansNoEndUntilBothSidesHaveHadMembers) {
    auto* blue = Fighter(Team::BlueTeam);
    battle->StartFight();
    // Half a second of fighting with red empty must not count as a blue win: hasOnCombat stays
    // false until red has had a member too.
    Frames(30);
    EXPECT_EQ(Wins(), 0);
    EXPECT_FALSE(battle->hasOnCombat);
    auto* red = Fighter(Team::RedTeam);
    Frames(1);
    EXPECT_TRUE(battle->hasOnCombat);
    EXPECT_EQ(Wins(), 0);
    Kill(red);
    Frames(2);
    EXPECT_EQ(greenWins, 1);
    (void)blue;
}

// Being armed and being in a fight are separate conditions. A side may empty while the fight is
// off; the controller remembers that both sides once stood and declares the win as soon as the
// fight is on.
TEST_F(BattleControllerTest, PlacingBothSidesArmsTheTestAndTheFirstEmptySideAfterFightEndsIt) {
    auto* red = Fighter(Team::RedTeam);
    Fighter(Team::BlueTeam);
    Frames(1);
    EXPECT_TRUE(battle->hasOnCombat);
    Kill(red);
    Frames(3);
    EXPECT_EQ(Wins(), 0) << "no end before the fight starts";
    battle->StartFight();
    // One frame is enough here, since the dead fighter was already gone before the fight started.
    Frames(1);
    EXPECT_EQ(greenWins, 1);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"ShowEndSreen"}));
    EXPECT_EQ(Banner(), "blue");
    // 242 frames at 60 a second are just over 4 s, which leaves two frames of slack for the
    // delayed prompt.
    Frames(4 * 60 + 2);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"ShowEndSreen", "ShowPanel"})) << "rating prompt 4 s later";
}

// Only red gets a newcomer; the surviving blue fighter still counts for its side. StartFight is
// not called again, because the fight stays on after a win and the new pair is enough to arm the
// next one.
TEST_F(BattleControllerTest, NewMembersOnBothSidesAfterAnEndGiveAFurtherEnd) {
    auto* red = Fighter(Team::RedTeam);
    Fighter(Team::BlueTeam);
    battle->StartFight();
    Kill(red);
    Frames(2);
    EXPECT_EQ(greenWins, 1);
    Frames(5);
    EXPECT_EQ(greenWins, 1) << "the test sleeps after a win";
    auto* red2 = Fighter(Team::RedTeam);
    Frames(1);
    EXPECT_EQ(Wins(), 1);
    Kill(red2);
    Frames(2);
    EXPECT_EQ(greenWins, 2);
}

TEST_F(BattleControllerTest, AddMemberKeepsOneEntryPerFighterButRaisesEveryTime) {
    auto* blue = Fighter(Team::BlueTeam);
    battle->addMember(blue);
    battle->addMember(nullptr);
    EXPECT_EQ(battle->BlueTeam.size(), 1u);
    // Fighter's own addMember raises once and the repeated one raises again, while the null raises
    // nothing: 1 + 1 + 0 = 2.
    EXPECT_EQ(memberUpdates, 2);
    auto* red = Fighter(Team::RedTeam);
    EXPECT_EQ(battle->Members(Team::RedTeam), (std::vector<ActorController*>{red}));
    // A destroyed controller component drops out like a destroyed object.
    engine::Destroy(red);
    Frames(2);
    EXPECT_TRUE(battle->RedTeam.empty());
}

TEST_F(BattleControllerTest, FightStartsAfterItsListenersAndRemovesPickUps) {
    // Starts as true so that the check below also fails if the listener is never called.
    bool sawBattle = true;
    battle->OnStartFight.AddListener([&] { sawBattle = battle->isBattle; });
    GameObject* sword = Make("sword");
    // Even a pick-up marked keepObject has to go when the fight starts.
    sword->AddComponent<PickUpItem>()->keepObject = true;
    // The Ref turns empty once the object is destroyed, which the raw pointer could not show.
    Ref<GameObject> swordRef(sword);
    battle->StartFight();
    EXPECT_FALSE(sawBattle);
    EXPECT_TRUE(battle->isBattle);
    Frames(1);
    EXPECT_FALSE(swordRef);
}

TEST_F(BattleControllerTest, ResetClearsTheFieldInOrder) {
    for (bool dungeon : {false, true}) {
        battle->dungeonMode = dungeon;
        auto* red = Fighter(Team::RedTeam);
        auto* blue = Fighter(Team::BlueTeam);
        GameObject* trap = Make("trap");
        battle->RedTeamAly.emplace_back(trap);
        Make("shield")->AddComponent<PickUpItem>();
        battle->StartFight();
        Frames(1);
        // StartFight did not hide the button, so it is hidden by hand; otherwise the reset would
        // have nothing to show and "ResetStartFight" would be absent. The end screen is opened
        // next for the same reason, so that its closing is journalled.
        fightButton->SetActive(false);
        endScreen->ShowEndSreen(Team::BlueTeam);
        Journal().clear();
        bool fieldMarkedAtEvent = false, cameraStillAway = false;
        EventToken t = battle->OnResetLevel.AddListener([&] {
            Journal().push_back("OnResetLevel");
            cameraStillAway = camera->orthographicSize == 3;  // the camera returns after the event
            fieldMarkedAtEvent = red->gameObject().destroyQueued() && blue->gameObject().destroyQueued() &&
                                 trap->destroyQueued() && battle->RedTeam.empty() && !battle->isBattle;
        });
        Ref<GameObject> trapRef(trap);
        camera->orthographicSize = 3;
        camera->transform().SetPosition({20, 1, -10});
        // Only the difference counts, since the level manager may have set up levels before this
        // point.
        int setups = LevelManager::Instance->setupGeneration();
        battle->ButtonReset();
        EXPECT_EQ(LevelManager::Instance->setupGeneration() - setups, dungeon ? 1 : 0) << "a dungeon rebuilds its level";
        EXPECT_FLOAT_EQ(camera->orthographicSize, 9);
        EXPECT_EQ(camera->transform().position(), (Vec3{0.6f, 4.5f, -10}));
        // The fight button comes back first, then the listeners run, and the end screen closes
        // last.
        std::vector<std::string> want{"ResetStartFight", "OnResetLevel", "ClosePanel"};
        EXPECT_EQ(Journal(), want) << "dungeon " << dungeon;
        EXPECT_TRUE(fieldMarkedAtEvent);
        EXPECT_TRUE(cameraStillAway);
        Frames(1);
        EXPECT_FALSE(trapRef);
        EXPECT_TRUE(battle->RedTeamAly.empty() && battle->BlueTeam.empty());
        // The listener refers to variables of this pass, so it must be gone before they go out of
        // scope; the next pass's reset would otherwise call it.
        battle->OnResetLevel.RemoveListener(t);
    }
}

TEST_F(BattleControllerTest, ClearOneSideLeavesTheOtherAndTheFight) {
    auto* red = Fighter(Team::RedTeam);
    auto* blue = Fighter(Team::BlueTeam);
    GameObject* ride = Make("ride");
    // An allied object belongs to its side's list: clearing red must leave it alone, and clearing
    // blue must take it along with the blue fighter.
    battle->BlueTeamAly.emplace_back(ride);
    Ref<GameObject> redRef(&red->gameObject()), rideRef(ride);
    battle->StartFight();
    battle->ClearRedTeam();
    Frames(1);
    EXPECT_FALSE(redRef);
    EXPECT_TRUE(rideRef);
    EXPECT_TRUE(battle->isBattle);
    EXPECT_EQ(battle->Members(Team::BlueTeam), (std::vector<ActorController*>{blue}));
    battle->ClearBlueTeam();
    Frames(1);
    EXPECT_FALSE(rideRef);
    EXPECT_TRUE(battle->BlueTeam.empty() && battle->BlueTeamAly.empty());
}

TEST_F(BattleControllerTest, MissingSceneComponentsAreSkipped) {
    for (const char* name : {"EndScreenController", "CameraController", "RatePanel", "LevelManager", "GeneralCanvas"})
        engine::Destroy(engine().FindObjectByName(name));
    Frames(1);
    Journal().clear();  // the watched objects went with their owners
    battle->dungeonMode = true;
    auto* red = Fighter(Team::RedTeam);
    Fighter(Team::BlueTeam);
    battle->StartFight();
    Kill(red);
    Frames(2);
    EXPECT_EQ(dungeonWins, 1);
    battle->ButtonReset();
    // Five seconds outlast the 4 s delay of the rating prompt, so a prompt still pending from the
    // win would have shown up by now.
    Frames(5 * 60);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(BattleControllerTest, EndlessWarPressesFightItselfNeverEndsAndResetReloadsTheScene) {
    SceneManager scenes(engine());
    scenes.LoadBuildList();
    scenes.LoadScene(1);
    // The fixture's controller is still alive beside the loaded scene's, so there are two; the
    // last one found is taken as the scene's.
    auto* endless = engine().FindObjectsOfType<BattleController>().back();
    endless->endlessMode = true;
    battle->endlessMode = true;  // the fight button asks the first controller whether both sides stand
    Journal().clear();
    Frames(1);
    // No one pressed anything: a single frame in endless mode made the watched fight button
    // disappear.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"FightClick"}));
    endless->isBattle = true;
    auto* red = Make("red")->AddComponent<ActorController>();
    endless->addMember(red);
    Frames(1);
    // Becomes empty when the reload destroys the controller, which tells a fresh scene from one
    // that merely stayed loaded.
    Ref<BattleController> old(endless);
    endless->ButtonReset();
    EXPECT_TRUE(endless->isBattle) << "endless war reloads instead of clearing";
    EXPECT_FALSE(red->gameObject().destroyQueued());
    Frames(2 * 60);  // the scene loader waits a second before it starts loading
    EXPECT_FALSE(old);
    EXPECT_EQ(scenes.GetActiveScene()->buildIndex(), 1);
}
