/*
 * Checks that changing an actor's team moves its active objects to the team's layer, 7 for blue
 * and 6 for red, through both the member and the static form.
 */
#include <gtest/gtest.h>

#include "game/actor/ActorController.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

using ActorControllerTest = EngineFixture;

TEST_F(ActorControllerTest, SetTeamMovesActiveObjectsToTheTeamLayer) {
    GameObject* root = Make("fighter");
    GameObject* arm = Make("arm", &root->transform());
    GameObject* hand = Make("hand", &arm->transform());
    GameObject* sheathed = Make("sheathed", &root->transform());
    GameObject* inSheath = Make("blade", &sheathed->transform());
    // The blade is not switched off itself, but it sits below an inactive parent, so the whole
    // branch must keep layer 0.
    sheathed->SetActive(false);
    auto* actor = root->AddComponent<ActorController>();
    EXPECT_EQ(actor->currentTeam, Team::RedTeam);

    actor->SetTeam(Team::BlueTeam);
    EXPECT_EQ(actor->currentTeam, Team::BlueTeam);
    for (GameObject* g : {root, arm, hand}) EXPECT_EQ(g->layer(), 7) << g->name;
    EXPECT_EQ(sheathed->layer(), 0);
    EXPECT_EQ(inSheath->layer(), 0);

    // Starting at the arm changes only the arm and the hand below it.
    ActorController::SetTeam(&arm->transform(), Team::RedTeam);
    EXPECT_EQ(actor->currentTeam, Team::BlueTeam) << "the static form leaves the side alone";
    EXPECT_EQ(root->layer(), 7);
    EXPECT_EQ(arm->layer(), 6);
    EXPECT_EQ(hand->layer(), 6);
}
