/*
 * Plays the endless war between two towers on a small built scene and checks its economy,
 * upgrades, computer opponent and ending. The fixture wires both purses, the front markers and the
 * end screen to the war controller, lets one frame pass and starts the fight. Tests then place
 * fighters to move the fronts, set a purse or step frames, and read the result from coins, team
 * lists, labels and the log. A tower counts as a member of its own team, so a side with no
 * fighters has a list of one.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleController.h"
#include "game/battle/EndScreenController.h"
#include "game/battle/SpawnItemController.h"
#include "game/modes/dungeon/ToastMessage.h"
#include "game/modes/endless/EndLessWarSlidebar.h"
#include "game/modes/endless/EndlessWarController.h"
#include "game/modes/endless/RedTeamController.h"
#include "game/modes/endless/Tower.h"
#include "game/modes/endless/TowerBodyPath.h"
#include "tests/support/PhysicsFixture.h"
#include "tests/support/TempContent.h"

using namespace engine;

// Both towers 30 units out, both purses, the bar and the end screen; red buys from one-record lists.
class EndlessWarTest : public PhysicsFixture {
protected:
    TempContent content;
    // Plain pointers to components that live on scene objects. They do not notice when the object
    // is destroyed, so a test that outlasts one keeps a Ref to it instead.
    BattleController* battle = nullptr;
    SpawnItemController* spawn = nullptr;
    EndlessWarController* war = nullptr;
    RedTeamController* red = nullptr;
    EndLessWarSlidebar* bar = nullptr;
    Tower* blueTower = nullptr;
    Tower* redTower = nullptr;
    EndScreenController* end = nullptr;
    Text* toast = nullptr;

    void SetUp() override {
        // A bare actor is enough: the tests count members and coins and need no body or weapon on
        // a spawned unit.
        content.Write("templates/Fighter.json", R"({"name": "Fighter", "components": [{"type": "ActorController"}]})");
        // One record for each kind of item the tests buy. The costs matter to the purse checks
        // below, for example 100 for a fighter, 40 for the bow and 150 for the tank.
        for (auto [name, type, cost] : {std::tuple{"Bamboo", "character", 100}, std::tuple{"Brute", "character", 100},
                                        std::tuple{"Bow", "ranged", 40}, std::tuple{"Sword", "stabbing", 30},
                                        std::tuple{"Shield", "shield", 20}, std::tuple{"Dog", "Pet", 60},
                                        std::tuple{"Tank", "machine", 150}})
            content.Write(std::string("items/") + name + ".json",
                          std::string(R"({"class": "WeaponData", "type": ")") + type + R"(", "weaponName": ")" + name +
                              R"(", "weaponCost": )" + std::to_string(cost) + R"(, "left": "Fighter", "right": "Fighter"})");
        battle = Make("Battle")->AddComponent<BattleController>();
        battle->endlessMode = true;
        spawn = Make("Spawn")->AddComponent<SpawnItemController>();
        auto* t = Make("Toast")->AddComponent<ToastMessage>();
        toast = t->gameObject().AddComponent<Text>();
        t->txt.Reset(toast);
        MakeEndScreen();
        blueTower = MakeTower("BlueTower", Team::BlueTeam, -30);
        redTower = MakeTower("RedTower", Team::RedTeam, 30);
        red = Make("Red")->AddComponent<RedTeamController>();
        red->redTower.Reset(redTower);
        red->blueTower.Reset(blueTower);
        bar = Make("Bar")->AddComponent<EndLessWarSlidebar>();
        // The same x as the towers, so a front at a tower stands at one end of the bar and a front
        // at 0 in the middle.
        bar->leftPosition = {-30, 0, 0};
        bar->rightPosition = {30, 0, 0};
        bar->blueIconTransform.Reset(Make("BlueIcon")->AddComponent<RectTransform>());
        bar->redIconTransform.Reset(Make("RedIcon")->AddComponent<RectTransform>());
        GameObject* go = Make("War");
        // Kept inactive while its references are filled in, so the controller goes active with
        // everything it points to already set.
        go->SetActive(false);
        war = go->AddComponent<EndlessWarController>();
        war->sliBar.Reset(bar);
        war->blueTower.Reset(blueTower);
        war->redTower.Reset(redTower);
        war->redTeamController.Reset(red);
        go->SetActive(true);
        spawn->redTeamController.Reset(red);
        war->Setup();
        Frames(1);  // the towers take up their body parts before the first frame
        battle->StartFight();
    }
    Tower* MakeTower(const char* name, Team team, float x) {
        GameObject* go = Make(name);
        go->transform().SetPosition({x, 0, 0});
        go->AddComponent<BoxCollider2D>()->size = {6, 9};
        auto* body = go->AddComponent<TowerBodyPath>();
        body->totalHealth = 1000;
        auto* tower = go->AddComponent<Tower>();
        tower->currentTeam = team;
        // Indexed by the current level: leaving level 1 costs entry 1, which is 100, and leaving
        // level 5 costs entry 5, which is 500. Entry 0 is never charged because a tower starts at
        // level 1.
        tower->upgradeCost = {0, 100, 200, 300, 400, 500};
        tower->upgradeCostText.Reset(Make(std::string(name) + "Cost")->AddComponent<Text>());
        tower->currentHealth.Reset(Make(std::string(name) + "Health")->AddComponent<Text>());
        // One piece per level, in order. At level n the first n are shown.
        for (int i = 0; i < 6; ++i) tower->objectLevels.emplace_back(Make(std::string(name) + "Piece" + std::to_string(i), &go->transform()));
        // A child of the tower that starts hidden; the ending test expects it to appear and to
        // stay when the tower goes.
        tower->exploisionEffect.Reset(Make("Boom", &go->transform()));
        tower->exploisionEffect->SetActive(false);
        return tower;
    }
    void MakeEndScreen() {
        end = Make("End")->AddComponent<EndScreenController>();
        GameObject* panel = Make("Panel", &end->transform());
        end->showerPanel.Reset(panel);
        end->blueTeamImage.Reset(Make("BlueBanner", &panel->transform())->AddComponent<Image>());
        end->redTeamImage.Reset(Make("RedBanner", &panel->transform())->AddComponent<Image>());
        // Hidden at the start, which is how Winner() tells a running war from a finished one.
        panel->SetActive(false);
    }
    const WeaponData* Item(const char* name) { return Resources::Load<WeaponData>(name); }
    // Puts an actor straight into the battle at `x`, past the spawner, so it costs nothing and
    // draws no answer from the opponent.
    ActorController* Fighter(Team team, float x) {
        auto* a = Make("f")->AddComponent<ActorController>();
        a->transform().SetPosition({x, 0, 0});
        a->SetTeam(team);
        battle->addMember(a);
        return a;
    }
    // Reads the outcome as the player would see it. With the panel shown, a visible blue banner
    // means blue won and otherwise red did.
    std::string Winner() const {
        if (!end->showerPanel->activeSelf()) return "none";
        return end->blueTeamImage->gameObject().activeSelf() ? "BlueTeam" : "RedTeam";
    }
};

TEST_F(EndlessWarTest, BothSidesStartWithCoinsAndEarnFiftyATickWhileTheFrontsAreHome) {
    EXPECT_EQ(spawn->currentCoin(), 2000);
    EXPECT_EQ(red->Coin(), 2000);
    EXPECT_EQ(battle->Members(Team::BlueTeam), (std::vector<ActorController*>{blueTower}));
    Frames(60);  // exactly 1 s gathered: not yet more than the period
    EXPECT_EQ(spawn->currentCoin(), 2000);
    // The frame that takes the gathered time over one second pays both sides at once.
    Frames(1);
    EXPECT_EQ(spawn->currentCoin(), 2050);
    EXPECT_EQ(red->Coin(), 2050);
}

TEST_F(EndlessWarTest, IncomeGrowsWithHowFarTheOtherSideHasPushed) {
    struct Case { float blueX, redX; int player, computer; };
    // The expected values follow 50 plus 150 times the share of the field the other side has
    // crossed. A red front at 0 is half way, giving the player 50 + 75 = 125. Fronts beyond the
    // towers, at 99 and -99, count as a full crossing and stop at 200.
    for (Case c : {Case{-30, 30, 50, 50}, Case{-30, -30, 200, 50}, Case{0, 0, 125, 125}, Case{99, -99, 200, 200}}) {
        auto* b = Fighter(Team::BlueTeam, c.blueX);
        auto* r = Fighter(Team::RedTeam, c.redX);
        // The fronts are read from the bar, which needs a frame to see the new fighters.
        Frames(1);
        int p = spawn->currentCoin(), q = red->Coin();
        // Called directly, with the purses read just before, so the result does not depend on the
        // income timer.
        war->AddGold();
        EXPECT_EQ(spawn->currentCoin() - p, c.player) << c.blueX << " " << c.redX;
        EXPECT_EQ(red->Coin() - q, c.computer) << c.blueX << " " << c.redX;
        Destroy(&b->gameObject());
        Destroy(&r->gameObject());
        // Destroy() takes effect with the frame, so this clears both fighters before the next case
        // sets its own fronts.
        Frames(1);
    }
}

TEST_F(EndlessWarTest, TheMarkersFollowTheFrontsAndStayAtTheEndsWhenTheEndsMeet) {
    Fighter(Team::BlueTeam, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(bar->blueTeamValue, 0.5f);
    // The icon's x is the value times 800 less 400: 0.5 lands on 0, and the 0 further down lands
    // on -400.
    EXPECT_FLOAT_EQ(bar->blueIconTransform->anchoredPosition.x, 0);
    EXPECT_FLOAT_EQ(bar->redIconTransform->anchoredPosition.x, 400);
    // The length of the field becomes 0. Dividing by it would give no usable number, so the values
    // must come out as 0.
    bar->rightPosition = bar->leftPosition;
    Frames(1);
    EXPECT_FLOAT_EQ(bar->blueTeamValue, 0);
    EXPECT_FLOAT_EQ(bar->redTeamValue, 0);
    EXPECT_FLOAT_EQ(bar->blueIconTransform->anchoredPosition.x, -400);
}

TEST_F(EndlessWarTest, AFallenTowerEndsTheWarOnceAndNothingEarnsAfterwards) {
    // Both handles are taken while the tower still stands, as it and its explosion can only be
    // checked through them after it is destroyed.
    Ref<GameObject> blueRef(&blueTower->gameObject());
    Ref<GameObject> boom(blueTower->exploisionEffect.get());
    blueTower->towerBody->TakeDamage(400);
    EXPECT_EQ(blueTower->currentHealth->text, std::to_string(blueTower->towerBody->currentHelth));
    blueTower->towerBody->TakeDamage(4600);
    redTower->towerBody->TakeDamage(5000);  // the same frame: the first fall decides
    // Read before any frame runs: the result is decided inside the damage call itself, and the
    // fallen tower can still be inspected here.
    EXPECT_EQ(Winner(), "RedTeam");
    EXPECT_LT(blueTower->towerBody->currentHelth, 0) << "the killing hit goes past 0";
    EXPECT_EQ(blueTower->currentHealth->text, "0") << "a fallen tower's label reads 0";
    EXPECT_FALSE(battle->isBattle);
    int coins = spawn->currentCoin();
    // More than three income periods, and enough for the fallen tower to be removed. Any payment
    // after the end would show in the coins.
    Frames(200);
    EXPECT_FALSE(blueRef);
    EXPECT_TRUE(boom && boom->activeSelf()) << "the explosion outlives its tower";
    EXPECT_EQ(spawn->currentCoin(), coins);
    EXPECT_EQ(Log::Count("second tower fall is ignored"), 1);
}

TEST_F(EndlessWarTest, UpgradesPayFromTheirOwnSidesPurseAndShowThePieces) {
    spawn->setCurrentCoin(250);
    // Level 1 to 2 costs 100 of the 250, which leaves 150. The label then shows the next price,
    // 200.
    blueTower->Upgrade();
    EXPECT_EQ(blueTower->currentLevel, 2);
    EXPECT_EQ(blueTower->upgradeCostText->text, "200");
    blueTower->Upgrade();
    EXPECT_EQ(blueTower->currentLevel, 2) << "150 coins do not buy a 200 upgrade";
    EXPECT_EQ(spawn->currentCoin(), 150);
    EXPECT_EQ(toast->text, Tower::kNotEnoughCoin);

    // Cleared because it still holds the message from the blue refusal, which would hide whether
    // red's refusal writes one.
    toast->text.clear();
    // Enough for the first upgrade at 100 but not for the second at 200, so the red purse must end
    // at 50.
    red->SetCoin(150);
    redTower->Upgrade();
    redTower->Upgrade();
    EXPECT_EQ(redTower->currentLevel, 2) << "the red tower pays from the red purse";
    EXPECT_EQ(red->Coin(), 50);
    EXPECT_EQ(spawn->currentCoin(), 150);
    EXPECT_TRUE(toast->text.empty()) << "the player is not told about the computer's purse";

    spawn->setCurrentCoin(100000);
    // Levels 2 to 5 for 200, 300 and 400.
    for (int i = 0; i < 3; ++i) blueTower->Upgrade();
    EXPECT_EQ(blueTower->currentLevel, 5);
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(blueTower->objectLevels[i]->activeSelf(), i < 5) << i;
    // The first call buys level 6 for 500; the second finds the tower at its top level and must
    // charge nothing, as the total below shows.
    blueTower->Upgrade();
    blueTower->Upgrade();
    EXPECT_EQ(blueTower->currentLevel, 6);
    EXPECT_EQ(blueTower->upgradeCostText->text, "max");
    EXPECT_EQ(spawn->currentCoin(), 100000 - 200 - 300 - 400 - 500);

    redTower->upgradeCost = {0, 100};  // a price list shorter than the levels
    red->SetCoin(1000);
    redTower->Upgrade();
    // Repeats the same failed lookup, so the count of one below also shows that the missing price
    // is logged only once.
    redTower->Upgrade();
    EXPECT_EQ(redTower->currentLevel, 2);
    EXPECT_EQ(Log::Count("no upgrade price for level 2"), 1);
}

TEST_F(EndlessWarTest, TheOpponentBuysOnItsTimerOnlyWhileNotAheadAndAnswersThePlayersFighters) {
    // Each list holds a record it can afford once it is rich, so it does not matter which kind the
    // opponent picks.
    red->avaiableCharacters = {AssetRef<WeaponData>("Brute")};
    red->avaiableAnimals = {AssetRef<WeaponData>("Dog")};
    red->avaiableMachines = {AssetRef<WeaponData>("Dog")};
    war->addGoldDuration = 1e9f;  // no income: the purse stays as set
    // Less than the price of any record in its lists, so the timer runs out without a purchase.
    red->SetCoin(10);
    // Two frames more than 5 s, so the spawn timer has just passed its period and started again.
    Frames(5 * 60 + 2);
    EXPECT_LT(red->spawnDelta, 0.1f) << "a poor opponent still resets its timer";
    EXPECT_EQ(battle->Members(Team::RedTeam).size(), 1u);
    red->SetCoin(100000);
    Frames(5 * 60 + 2);
    EXPECT_EQ(battle->Members(Team::RedTeam).size(), 2u);
    // Red has two members against blue's one. While it waits the timer is not reset, so it runs on
    // past 10 s.
    Frames(10 * 60);
    EXPECT_EQ(battle->Members(Team::RedTeam).size(), 2u) << "ahead of the blue side, it waits";
    EXPECT_GT(red->spawnDelta, 10);
    // No frame is stepped before the check, so the answer has to come from within this call and
    // not from the timer.
    spawn->EndlessWarSpawnItem(Item("Brute"), Team::BlueTeam);
    EXPECT_EQ(battle->Members(Team::RedTeam).size(), 3u) << "a player's fighter is answered at once";
    spawn->EndlessWarSpawnItem(Item("Sword"), Team::BlueTeam);
    EXPECT_EQ(battle->Members(Team::RedTeam).size(), 3u) << "a player's weapon is not";
}

// A scene names the opponent by its object's path, which reaches the object's first component (its
// transform): the answer must still get to the opponent.
TEST_F(EndlessWarTest, APlayersFighterIsAnsweredWhenTheReferenceNamesTheOpponentsObject) {
    red->avaiableCharacters = {AssetRef<WeaponData>("Brute")};
    red->SetCoin(1000);
    // Points at the transform instead of the controller itself, both on the same object. The call
    // has to find the controller from there.
    spawn->redTeamController.Reset(&red->transform());
    spawn->EndlessWarSpawnItem(Item("Brute"), Team::BlueTeam);
    EXPECT_EQ(battle->Members(Team::RedTeam).size(), 2u) << "the tower and the answer";
    EXPECT_EQ(red->Coin(), 900);
    EXPECT_EQ(Log::Count("has no method named"), 0);
}

TEST_F(EndlessWarTest, WhatTheOpponentEarnedCountsItsStartAndIncomeButNotItsSpending) {
    EXPECT_EQ(red->Earned(), 2000);
    Frames(61);
    EXPECT_EQ(red->Earned(), 2050);
    red->avaiableCharacters = {AssetRef<WeaponData>("Brute")};
    // Spends 100, which lowers the purse to 1950 but must leave the earned total at 2050.
    red->TryToSpawnHuman();
    EXPECT_EQ(red->Coin(), 1950);
    EXPECT_EQ(red->Earned(), 2050);
    // A negative amount is held at 0. Setting the purse directly is not income, so the earned
    // total does not move.
    red->SetCoin(-5);
    EXPECT_EQ(red->Coin(), 0);
    EXPECT_EQ(red->Earned(), 2050);
}

TEST_F(EndlessWarTest, RangedFightersGetAFreeRangedWeaponAndEmptyListsAreReportedOnce) {
    red->avaiableCharacters = {AssetRef<WeaponData>("Bamboo")};
    red->avaiableRangeds = {AssetRef<WeaponData>("Bow")};
    // Exactly the fighter's price. If the bow's 40 were charged as well, the purse could not cover
    // both.
    red->SetCoin(100);
    red->TryToSpawnHuman();
    EXPECT_EQ(red->Coin(), 0);
    // Half a second, short of the first income at just over 1 s, so a change in the purse could
    // only come from a purchase.
    Frames(30);
    EXPECT_EQ(red->Coin(), 0) << "the ranged weapon is free and no extra is affordable";
    red->TryToSpawnPet();
    red->TryToSpawnMachine();
    // A second try with the same empty list, to show that the report is not repeated.
    red->TryToSpawnPet();
    EXPECT_EQ(Log::Count("avaiableAnimals is empty"), 1);
    EXPECT_EQ(Log::Count("avaiableMachines is empty"), 1);
}

// A full roster takes no unit of any kind at a base: the player is told and not charged, the opponent keeps
// its coins.
TEST_F(EndlessWarTest, AFullTeamTakesNoFighterMachineOrPetAtTheBase) {
    // The tower takes one of the three places, so two fighters fill a side.
    battle->MaxCapacity = 3;
    red->avaiableCharacters = {AssetRef<WeaponData>("Brute")};
    red->avaiableMachines = {AssetRef<WeaponData>("Tank")};
    red->avaiableAnimals = {AssetRef<WeaponData>("Dog")};
    spawn->setCurrentCoin(10000);
    red->SetCoin(0);  // no answers: the red side stays as it is
    Fighter(Team::BlueTeam, -20);
    Fighter(Team::BlueTeam, -18);
    Frames(1);
    ASSERT_EQ(battle->Members(Team::BlueTeam).size(), 3u) << "two fighters and the tower";
    for (const char* name : {"Brute", "Tank", "Dog"}) {
        SCOPED_TRACE(name);
        // Emptied for every item, so each refusal has to write its own message.
        toast->text.clear();
        spawn->EndlessWarSpawnItem(Item(name), Team::BlueTeam);
        Frames(1);
        EXPECT_EQ(battle->Members(Team::BlueTeam).size(), 3u);
        EXPECT_EQ(spawn->currentCoin(), 10000);
        EXPECT_EQ(toast->text, "Team is full");
    }

    Fighter(Team::RedTeam, 20);
    Fighter(Team::RedTeam, 18);
    Frames(1);
    // Enough for all three units together, at 310, so only the full team can be the reason nothing
    // is bought. The blue half ran first with this purse at 0.
    red->SetCoin(1000);
    red->TryToSpawnHuman();
    red->TryToSpawnMachine();
    red->TryToSpawnPet();
    Frames(1);
    EXPECT_EQ(battle->Members(Team::RedTeam).size(), 3u);
    EXPECT_EQ(red->Coin(), 1000) << "nothing refused is paid for";
}
