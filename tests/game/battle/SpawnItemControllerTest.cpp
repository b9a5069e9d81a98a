/*
 * Covers what one tap on the battlefield does: which team gets the item, where it lands, what it
 * costs, how it is mirrored and when it is refused. Most tests select an item with SetData, call
 * SpawnClick with a world position, and read the result from the battle's rosters, the purse and
 * the objects found by name. They run on small templates and items written to temporary content,
 * so prices and names are fixed here. The tap tests at the end go through touch input instead, to
 * cover the opening delay and taps on the UI.
 */
#include <gtest/gtest.h>

#include "engine/data/Template.h"
#include "game/battle/BattleController.h"
#include "engine/ui/Text.h"
#include "game/battle/SpawnItemController.h"
#include "game/modes/dungeon/ToastMessage.h"
#include "tests/support/PhysicsFixture.h"
#include "tests/support/TempContent.h"
#include "tests/support/TouchFixture.h"

using namespace engine;

// Holds a battle and a spawner with nothing selected. A test must call SetData before a click can
// place anything.
class SpawnItemControllerTest : public PhysicsFixture {
protected:
    TempContent content;
    BattleController* battle = nullptr;
    SpawnItemController* spawn = nullptr;

    // Content is written before anything loads it, and the effect is set before the first frame.
    // Fighter and Machine carry an ActorController and Trap does not, so a trap can't appear among
    // a team's members.
    void SetUp() override {
        content.Write("templates/Fighter.json", R"({"name": "Fighter", "components": [{"type": "ActorController"}]})");
        content.Write("templates/Machine.json", R"({"name": "Machine", "components": [{"type": "ActorController"}]})");
        content.Write("templates/Trap.json", R"({"name": "Trap"})");
        content.Write("templates/Effect.json", R"({"name": "Effect"})");
        content.Write("items/Guy.json", R"({"class": "WeaponData", "type": "character", "weaponName": "Guy",
            "weaponCost": 100, "left": "Fighter", "right": "Fighter"})");
        content.Write("items/Cannon.json", R"({"class": "WeaponData", "type": "machine", "weaponName": "Cannon",
            "weaponCost": 30, "left": "Machine", "right": "Machine"})");
        content.Write("items/Mine.json", R"({"class": "WeaponData", "type": "trap", "weaponName": "Mine",
            "weaponCost": 10, "SpawnObject": "Trap"})");
        battle = Make("Battle")->AddComponent<BattleController>();
        spawn = Make("Spawner")->AddComponent<SpawnItemController>();
        spawn->spawnEffect = AssetRef<Template>("Effect");
        Frames(1);
    }
    // Loading the same name again must give the same pointer: the placement callback compares its
    // item with a fresh Item("Guy").
    const WeaponData* Item(const char* name) { return Resources::Load<WeaponData>(name); }
    // Finds objects by exact name by walking all transforms. Placed copies carry their template's
    // name, so this counts them, and the tests index the result in the order of placement.
    std::vector<GameObject*> Named(const std::string& name) {
        std::vector<GameObject*> out;
        for (auto* t : engine().FindObjectsOfType<Transform>())
            if (t->gameObject().name == name) out.push_back(&t->gameObject());
        return out;
    }
};

// A tap at y = -3 puts the fighter at 0 while its effect shows at 5; the one at y = 4 keeps its
// height. The second tap, at x = 0.01, is just far enough right to be red.
TEST_F(SpawnItemControllerTest, TheSideDecidesTheTeamAndNothingGoesBelowTheGround) {
    spawn->SetData(Item("Guy"));
    spawn->SpawnClick({0, -3});
    spawn->SpawnClick({0.01f, 4});
    ASSERT_EQ(battle->Members(Team::BlueTeam).size(), 1u) << "x = 0 is the blue half";
    ASSERT_EQ(battle->Members(Team::RedTeam).size(), 1u);
    EXPECT_FLOAT_EQ(battle->Members(Team::BlueTeam)[0]->transform().position().y, 0);
    EXPECT_FLOAT_EQ(battle->Members(Team::RedTeam)[0]->transform().position().y, 4);
    auto effects = Named("Effect");
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_FLOAT_EQ(effects[0]->transform().position().y, 5) << "the effect is held between 5 and 10";
    EXPECT_TRUE(Log::Contains("Guy"));
}

TEST_F(SpawnItemControllerTest, AFullTeamPlacesNothingButStillAnswersTheTapAndSaysSo) {
    GameObject* banner = Make("Message");
    // The toast needs a Text to write to, which is how the test reads the message.
    auto* toast = banner->AddComponent<ToastMessage>();
    toast->txt = banner->AddComponent<Text>();
    int placed = 0;
    spawn->OnItemPlaced.Subscribe([&](const WeaponData* item, Vec3, Team team, GameObject* made) {
        // Counts a placement only when item, team and created object are all right, so a wrong
        // report shows up as a total below 20.
        placed += item == Item("Guy") && team == Team::BlueTeam && made ? 1 : 0;
    });
    spawn->SetData(Item("Guy"));
    // Twenty clicks fill the team exactly. The next one is refused, yet it still shows an effect,
    // which is why 21 effects stand against 20 members.
    for (int i = 0; i < 20; ++i) spawn->SpawnClick({-5, 0});
    EXPECT_EQ(toast->txt->text, "") << "room left: no message";
    spawn->SpawnClick({-5, 0});
    EXPECT_EQ(battle->Members(Team::BlueTeam).size(), 20u);
    EXPECT_EQ(Named("Effect").size(), 21u);
    EXPECT_EQ(placed, 20) << "the refused tap placed nothing";
    EXPECT_EQ(toast->txt->text, "Team is full");
}

// Guy costs 100. With 50 coins the sandbox places him and leaves the purse alone, while dungeon
// mode refuses him; with exactly 100 he is placed and the purse drops to 0.
TEST_F(SpawnItemControllerTest, OnlyTheChargingModesTakeCoins) {
    spawn->SetData(Item("Guy"));
    spawn->setCurrentCoin(50);
    spawn->SpawnClick({-5, 0});
    EXPECT_EQ(battle->Members(Team::BlueTeam).size(), 1u) << "the sandbox places what the purse cannot pay";
    EXPECT_EQ(spawn->currentCoin(), 50);

    battle->dungeonMode = true;
    spawn->SpawnClick({-5, 0});
    EXPECT_EQ(battle->Members(Team::BlueTeam).size(), 1u) << "not enough coin";
    spawn->setCurrentCoin(100);
    spawn->SpawnClick({-5, 0});
    EXPECT_EQ(battle->Members(Team::BlueTeam).size(), 2u);
    EXPECT_EQ(spawn->currentCoin(), 0) << "a purse equal to the price is enough";
    // The argument is subtracted: 0 - (-25) gives 25. Taking 1000 from that stops at 0 rather than
    // going negative.
    spawn->UpdateCoin(-25);
    EXPECT_EQ(spawn->currentCoin(), 25) << "income is a negative cost";
    spawn->UpdateCoin(1000);
    EXPECT_EQ(spawn->currentCoin(), 0);
}

TEST_F(SpawnItemControllerTest, LockedRedHalfAndNoSelectionPlaceNothing) {
    // This first click comes before any SetData, so it covers the missing selection; the later
    // one, at x = 5, covers the locked half.
    spawn->SpawnClick({-5, 0});
    spawn->SetData(Item("Guy"));
    spawn->lockRed = true;
    spawn->SpawnClick({5, 0});
    EXPECT_TRUE(battle->Members(Team::RedTeam).empty());
    EXPECT_TRUE(battle->Members(Team::BlueTeam).empty());
    EXPECT_TRUE(Named("Effect").empty()) << "no answer at all";
}

// A negative x scale means mirrored. Machines and traps flip on opposite sides, so both kinds are
// placed on both halves, blue first, which makes index 0 the blue one.
TEST_F(SpawnItemControllerTest, MachinesMirrorOnTheBlueSideAndTrapsOnTheRed) {
    spawn->SetData(Item("Cannon"));
    spawn->SpawnClick({-5, 0});
    spawn->SpawnClick({5, 0});
    spawn->SetData(Item("Mine"));
    spawn->SpawnClick({-6, 0});
    spawn->SpawnClick({6, 0});
    auto machines = Named("Machine");
    auto traps = Named("Trap");
    ASSERT_EQ(machines.size(), 2u);
    ASSERT_EQ(traps.size(), 2u);
    EXPECT_LT(machines[0]->transform().localScale().x, 0) << "blue machine";
    EXPECT_GT(machines[1]->transform().localScale().x, 0);
    EXPECT_EQ(machines[0]->layer(), 7);
    EXPECT_EQ(machines[1]->layer(), 6);
    EXPECT_GT(traps[0]->transform().localScale().x, 0) << "blue trap";
    EXPECT_LT(traps[1]->transform().localScale().x, 0);
    // A machine and a trap stand on each side, yet together they add just one entry to the side's
    // Aly list, and one member to the blue roster.
    EXPECT_EQ(battle->BlueTeamAly.size(), 1u);
    EXPECT_EQ(battle->RedTeamAly.size(), 1u);
    EXPECT_EQ(battle->Members(Team::BlueTeam).size(), 1u);
}

TEST_F(SpawnItemControllerTest, ADamagedMapChoiceShowsTheFirstMap) {
    GameObject* a = Make("MapA");
    GameObject* b = Make("MapB");
    spawn->maps = {Ref<GameObject>(a), Ref<GameObject>(b)};
    spawn->SetMap(1);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    // With two maps only 0 and 1 are valid. Index 7 falls back to map 0, hides the map shown
    // before and leaves a line in the log.
    spawn->SetMap(7);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_TRUE(Log::Contains("map 7"));
}

// Taps reach the spawner through the touch manager, but only from two seconds after the scene starts.
class SpawnItemControllerTapTest : public TouchFixture {};

TEST_F(SpawnItemControllerTapTest, TapsInTheFirstTwoSecondsPlaceNothing) {
    auto* battle = Make("Battle")->AddComponent<BattleController>();
    auto* spawn = Make("Spawner")->AddComponent<SpawnItemController>();
    spawn->SetData(Resources::Load<WeaponData>("Ragdoll"));
    Frames(1);
    // Begins and ends at the same point, so the touch is a tap and not a drag.
    auto tap = [&](Vec2 p) {
        Touch(0, p, TouchPhase::Began);
        Touch(0, p, TouchPhase::Ended);
    };
    tap({300, 300});
    EXPECT_TRUE(battle->Members(Team::BlueTeam).empty());
    // At 60 frames a second this is two more seconds, which carries the scene past the delay. The
    // same tap that was ignored before now places a blue fighter, and the one at x = 1000 a red
    // one.
    Frames(120);
    tap({300, 300});
    tap({1000, 300});
    EXPECT_EQ(battle->Members(Team::BlueTeam).size(), 1u);
    EXPECT_EQ(battle->Members(Team::RedTeam).size(), 1u);
    // The box spans x 0 to 400 and y 600 to 720, so the tap at (100, 650) lands inside it. Without
    // the box it would fall on the blue half.
    UIBox({0, 600}, {400, 120});
    tap({100, 650});
    EXPECT_EQ(battle->Members(Team::BlueTeam).size(), 1u) << "a tap on the UI places nothing";
}
