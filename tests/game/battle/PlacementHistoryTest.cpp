/*
 * Drives the sandbox's undo history end to end: items are placed through the spawn controller,
 * then undone, redone or removed, and the team rosters show the outcome. The first two tests call
 * the history directly, while the last one goes through injected keys, a right click and a touch.
 * Teams follow from x: the placements at negative x join the blue team and those at positive x the
 * red. Rosters lag behind removals, so they are read through Count, which first lets frames pass.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/battle/BattleController.h"
#include "game/battle/PlacementHistory.h"
#include "game/battle/SpawnItemController.h"
#include "tests/support/GameFixture.h"

using namespace engine;

// The sandbox scene with its spawn controller: placements made as taps make them, then undone, redone and
// removed through the history and through the player's keys, mouse and finger.
class PlacementHistoryTest : public GameFixture {
protected:
    void SetUp() override {
        scenes.LoadScene(1);
        Frames(130);  // past the spawn controller's first seconds, so a stray click would place
        battle = BattleController::Instance();
        spawn = SpawnItemController::Instance();
        history = PlacementHistory::Find();
        ASSERT_NE(history, nullptr);
    }
    // Returns the object of the newest live record, not the result of the tap itself. If the tap
    // placed nothing, that is an earlier placement, or null when none is live.
    GameObject* Place(const char* item, float x) {
        spawn->SetData(Resources::Load<WeaponData>(item));
        spawn->SpawnClick({x, 0});
        std::vector<size_t> live = history->LiveRecords();
        return live.empty() ? nullptr : history->record(live.back()).object.get();
    }
    // Each call moves the game on by two frames. Injected keys and clicks take effect in those
    // frames too, so a test can inject and then count straight away.
    size_t Count(Team team) {
        Frames(2);  // removals at the frame's end, rosters refreshed the next
        return battle->Members(team).size();
    }
    // Uses the body's position where the actor has one, since the body can move away from the
    // root. `go` must hold an ActorController, on itself or on a child.
    static Vec2 BodyOf(GameObject* go) {
        ActorController* a = go->GetComponentInChildren<ActorController>();
        return (a->bodyTransform ? a->bodyTransform->position() : a->transform().position()).xy();
    }
    static Vec2 OnScreen(Vec2 world) { return Camera::main()->WorldToScreenPoint(world); }

    BattleController* battle = nullptr;
    SpawnItemController* spawn = nullptr;
    PlacementHistory* history = nullptr;
};

// The two undos take back the Knight at 9, then the Brute at 6. One redo returns the Brute and
// leaves the Knight waiting, so redoCount is 1 until the Ragdoll's placement empties it.
TEST_F(PlacementHistoryTest, UndoTwiceRedoOnceAndANewPlacementDropsTheRedo) {
    Place("Knight", -6);
    Place("Brute", 6);
    Place("Knight", 9);
    ASSERT_EQ(Count(Team::RedTeam), 2u);
    EXPECT_TRUE(history->Undo());
    EXPECT_TRUE(history->Undo());
    EXPECT_EQ(Count(Team::RedTeam), 0u);
    EXPECT_EQ(Count(Team::BlueTeam), 1u) << "the first placement stays";
    EXPECT_TRUE(history->Redo());
    ASSERT_EQ(Count(Team::RedTeam), 1u);
    EXPECT_NEAR(BodyOf(&battle->Members(Team::RedTeam)[0]->gameObject()).x, 6, 0.5) << "the Brute, where it was";
    EXPECT_EQ(history->redoCount(), 1u);
    Place("Ragdoll", -9);
    EXPECT_EQ(history->redoCount(), 0u);
    EXPECT_FALSE(history->Redo()) << "the undone Knight is gone for good";
    EXPECT_EQ(Count(Team::RedTeam), 1u);
    EXPECT_EQ(Count(Team::BlueTeam), 2u);
}

TEST_F(PlacementHistoryTest, RemovalIsAStepAndWhatWentOtherwiseLeavesTheHistory) {
    GameObject* knight = Place("Knight", -6);
    Frames(30);
    EXPECT_FALSE(history->RemoveAt({-20, 1})) << "nothing there";
    ASSERT_TRUE(history->RemoveAt(BodyOf(knight)));
    EXPECT_EQ(Count(Team::BlueTeam), 0u);
    EXPECT_TRUE(history->Undo());
    EXPECT_EQ(Count(Team::BlueTeam), 1u) << "a removal undone puts it back";
    EXPECT_TRUE(history->Redo());
    EXPECT_EQ(Count(Team::BlueTeam), 0u);
    EXPECT_TRUE(history->Undo());

    // At this point the Knight's placement can be undone and its removal redone. Placing the sword
    // makes two undo steps and drops the redo; losing the sword then leaves one.
    GameObject* sword = Place("Sword", -2);
    ASSERT_NE(sword, nullptr);
    // Destroyed behind the history's back, so the history has to notice by itself that the object
    // is gone.
    Destroy(sword);  // as when a fighter takes it
    Frames(1);
    EXPECT_EQ(history->undoCount(), 1u) << "the sword's placement left the history; the Knight's stays";
    EXPECT_EQ(history->redoCount(), 0u) << "the new placement dropped the removal's redo";
    EXPECT_TRUE(history->Undo());
    EXPECT_EQ(Count(Team::BlueTeam), 0u) << "the next undo reaches the Knight";

    battle->ButtonReset();
    Frames(1);
    EXPECT_EQ(history->undoCount() + history->redoCount(), 0u) << "Reset clears the history";
}

TEST_F(PlacementHistoryTest, CtrlZCtrlYRightClickAndLongPress) {
    GameObject* knight = Place("Knight", -6);
    Place("Brute", 6);
    Frames(30);
    Input::InjectKeyDown(SDLK_z);
    EXPECT_EQ(Count(Team::RedTeam), 1u) << "z alone does nothing";
    Input::InjectKeyDown(SDLK_LCTRL);
    Input::InjectKeyDown(SDLK_z);
    EXPECT_EQ(Count(Team::RedTeam), 0u);
    Input::InjectKeyDown(SDLK_RCTRL);
    Input::InjectKeyDown(SDLK_y);
    EXPECT_EQ(Count(Team::RedTeam), 1u);

    Input::InjectRightClick(OnScreen(BodyOf(knight)));
    EXPECT_EQ(Count(Team::BlueTeam), 0u) << "a right click on the Knight removes it";
    Input::InjectKeyDown(SDLK_LCTRL);
    Input::InjectKeyDown(SDLK_z);
    ASSERT_EQ(Count(Team::BlueTeam), 1u);

    // The earlier Knight was removed and brought back by undo, so the pointer is taken afresh from
    // the roster.
    knight = &battle->Members(Team::BlueTeam)[0]->gameObject();
    // With an item selected, the lift would place a blue Ragdoll if it counted as a tap, and the
    // final count would be 1 instead of 0.
    spawn->SetData(Resources::Load<WeaponData>("Ragdoll"));
    Vec2 at = OnScreen(BodyOf(knight));
    Input::InjectTouch(0, at, TouchPhase::Began);
    Frames(20);
    EXPECT_EQ(Count(Team::BlueTeam), 1u) << "a third of a second is no long press";
    // The two frames inside Count add to the press: 20 + 2 + 20 is 42 frames, about 0.7 s, before
    // the finger lifts.
    Frames(20);
    Input::InjectTouch(0, at, TouchPhase::Ended);
    EXPECT_EQ(Count(Team::BlueTeam), 0u) << "the long press removed the Knight and its lift placed nothing";
}
