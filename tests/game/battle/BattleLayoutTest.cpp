#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/BattleController.h"
#include "game/battle/BattleLayout.h"
#include "game/battle/Rematch.h"
#include "game/body/BodyPath.h"
#include "game/machine/TrapItem.h"
#include "game/battle/PlacementHistory.h"
#include "game/battle/SpawnItemController.h"
#include "tests/support/GameFixture.h"

using namespace engine;

// The sandbox scene: fighters placed as taps place them, and the layout Fight would lay out taken at several
// moments of the wait before it.
class BattleLayoutTest : public GameFixture {
protected:
    void SetUp() override {
        scenes.LoadScene(1);
        Frames(130);  // past the spawn controller's first seconds
        spawn = SpawnItemController::Instance();
        history = PlacementHistory::Find();
        ASSERT_NE(history, nullptr);
    }
    GameObject* Place(const char* item, float x, float y = 0) {
        spawn->SetData(Resources::Load<WeaponData>(item));
        spawn->SpawnClick({x, y});
        std::vector<size_t> live = history->LiveRecords();
        return live.empty() ? nullptr : history->record(live.back()).object.get();
    }
    void WaitUntil(double seconds) {
        while (Time::time + 1e-6 < seconds) Frames(1);
    }
    static Vec2 Body(GameObject* go) { return BattleLayout::BodyOf(go)->position().xy(); }

    SpawnItemController* spawn = nullptr;
    PlacementHistory* history = nullptr;
};

// Fighters dropped onto the field keep creeping by a few hundredths of a unit for seconds after they land;
// placed at ten points of the 0.1 grid on each side, some cross a grid line between 3 s and 9.7 s, yet every
// one is laid out at the same point after either wait.
TEST_F(BattleLayoutTest, FightersStandingWhereTheyCameToRestAreLaidOutThereWhateverTheWait) {
    const double placed = Time::time;
    const char* items[] = {"Ragdoll", "Bamboo", "Brute", "Knight"};
    std::vector<GameObject*> fighters;
    for (int i = 0; i < 20; ++i) {
        float x = 3.0f + 1.01f * static_cast<float>(i / 2);
        fighters.push_back(Place(items[i % 4], i % 2 ? x : -x, 2));
        ASSERT_NE(fighters.back(), nullptr);
    }
    WaitUntil(placed + 3);
    BattleLayout early = BattleLayout::Capture(*history);
    std::vector<Vec2> bodiesEarly;
    for (GameObject* f : fighters) bodiesEarly.push_back(Body(f));
    WaitUntil(placed + 9.7);
    BattleLayout late = BattleLayout::Capture(*history);
    ASSERT_EQ(early.units().size(), fighters.size());
    ASSERT_EQ(late.units().size(), fighters.size());
    auto cell = [](float v) { return std::lround(v / 0.1f); };
    int crossed = 0;
    for (size_t i = 0; i < fighters.size(); ++i) {
        Vec2 now = Body(fighters[i]);
        EXPECT_LT(Vec2::Distance(bodiesEarly[i], now), BattleLayout::kStill) << "fighter " << i << " stood still";
        if (cell(bodiesEarly[i].x) != cell(now.x) || cell(bodiesEarly[i].y) != cell(now.y)) ++crossed;
        ASSERT_TRUE(early.units()[i].stood && late.units()[i].stood);
        EXPECT_EQ(early.units()[i].stood->x, late.units()[i].stood->x) << "fighter " << i;
        EXPECT_EQ(early.units()[i].stood->y, late.units()[i].stood->y) << "fighter " << i;
        EXPECT_NEAR(late.units()[i].stood->x, now.x, 0.2f) << "fighter " << i << " is laid out where it stands";
    }
    EXPECT_GT(crossed, 0) << "no fighter crept across a grid line, so this no longer shows what the wait changes";
}

TEST_F(BattleLayoutTest, AFighterThatLeftWhereItRestedStartsWhereItIsAndOneNotYetAtRestToo) {
    const double placed = Time::time;
    GameObject* ragdoll = Place("Ragdoll", -9);
    ASSERT_NE(ragdoll, nullptr);
    WaitUntil(placed + 3);
    const Vec2 rested = Body(ragdoll);
    Place("Sword", -6);  // it walks to the pick-up and takes it
    WaitUntil(placed + 7);
    GameObject* late = Place("Brute", 6);  // placed a moment before Fight: it has not come to rest
    Frames(30);
    BattleLayout layout = BattleLayout::Capture(*history);
    ASSERT_EQ(layout.units().size(), 2u) << "the sword is held, not lying as a pick-up";
    const BattleLayout::Unit& walked = layout.units()[0];
    ASSERT_TRUE(walked.stood.has_value());
    EXPECT_GT(Vec2::Distance(rested, Body(ragdoll)), 1.5f) << "it walked to the sword";
    EXPECT_NEAR(walked.stood->x, Body(ragdoll).x, 0.051f);
    EXPECT_NEAR(walked.stood->y, Body(ragdoll).y, 0.051f);
    EXPECT_NE(walked.weapon, nullptr);
    ASSERT_TRUE(layout.units()[1].stood.has_value());
    EXPECT_NEAR(layout.units()[1].stood->x, Body(late).x, 0.051f);
    EXPECT_NEAR(layout.units()[1].stood->y, Body(late).y, 0.051f);
}

// Fight lays the armies out afresh, but what happened to them before it stays: a wounded part keeps its health
// and look, a limb that came off stays off (and the fighter keeps bleeding), the fallen stay fallen and a
// trap that shut stays spent. The rematch starts from the same wounds.
TEST_F(BattleLayoutTest, WoundsLostLimbsTheFallenAndSpentHazardsCarryOverIntoTheFight) {
    GameObject* blue = Place("Ragdoll", -6);
    GameObject* wounded = Place("Ragdoll", 6);
    GameObject* trapped = Place("Ragdoll", 9, 2);
    GameObject* fallen = Place("Knight", 12);
    Place("TrapItem", 9, 0);
    ASSERT_TRUE(blue && wounded && trapped && fallen);
    Frames(150);
    auto part = [](GameObject* go, const char* path) { return go->transform().Find(path)->gameObject().GetComponent<BodyPath>(); };
    ASSERT_EQ(FindObjectsOfType<TrapItem>().size(), 1u);
    Collision2D onFoot;
    onFoot.gameObject = &part(trapped, "Body/LUpperLeg/LLowerLeg/LFoot")->gameObject();
    FindObjectOfType<TrapItem>()->TakeDamage(onFoot);  // the second red fighter stepped into it
    ASSERT_TRUE(FindObjectOfType<TrapItem>()->spent());
    BodyPath* torsoPart = part(wounded, "Body");
    torsoPart->TakeDamage(torsoPart->totalHealth - torsoPart->hurtHealth + 10);  // hurt, far from dead
    part(wounded, "Body/LUpperArm")->TakeDamage(1000);  // it comes off; the fighter bleeds
    part(fallen, "Body")->TakeDamage(10000);
    Frames(20);
    const BodyPath::Wounds torso = part(wounded, "Body")->wounds();
    ASSERT_EQ(torso.state, bodyState::hurt);
    ASSERT_TRUE(torso.bleeding);
    int trappedHealth = 0;
    for (BodyPath* p : trapped->GetComponentsInChildren<BodyPath>()) trappedHealth += p->currentHelth;

    Rematch* rematch = FindObjectOfType<Rematch>();
    ASSERT_NE(rematch, nullptr);
    auto check = [&](const char* when) {
        BattleController* battle = BattleController::Instance();
        ASSERT_TRUE(battle->isBattle) << when;
        ASSERT_EQ(battle->RedTeam.size(), 2u) << when << ": the fallen knight stays fallen";
        EXPECT_TRUE(FindObjectsOfType<TrapItem>().empty()) << when << ": the spent trap is not set again";
        GameObject* again = &battle->RedTeam[0]->gameObject();
        EXPECT_NE(again, wounded);
        EXPECT_EQ(again->transform().Find("Body/LUpperArm"), nullptr) << when << ": the lost arm stays lost";
        const BodyPath::Wounds now = part(again, "Body")->wounds();
        EXPECT_EQ(now.health, torso.health) << when;
        EXPECT_EQ(now.state, bodyState::hurt) << when;
        EXPECT_TRUE(now.bleeding) << when;
        EXPECT_EQ(part(again, "Body")->GetComponent<SpriteRenderer>()->sprite.name(), part(again, "Body")->hurt.name()) << when;
        int health = 0;
        for (BodyPath* p : battle->RedTeam[1]->GetComponentsInChildren<BodyPath>()) health += p->currentHelth;
        EXPECT_EQ(health, trappedHealth) << when << ": the trap's bite stays";
    };
    rematch->Fight();
    Frames(2);  // laid out at the end of the first frame, given their health at the start of the next
    check("at Fight");
    Frames(60);
    rematch->RematchClicked();
    Frames(2);
    check("at Rematch");
}

// A side the placing emptied (its fighters fell to a bomb before Fight) has lost as soon as the fight starts,
// and again at Rematch; a field that never had both sides declares no winner.
TEST_F(BattleLayoutTest, ASideThatFellBeforeTheFightLosesWhenItStarts) {
    struct Case {
        bool redPlaced;
        bool blueWins;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.redPlaced ? "red placed and fallen" : "red never placed");
        BattleController* battle = BattleController::Instance();
        int wins = 0;
        auto token = battle->OnGreenTeamWin.Subscribe(battle, [&] { ++wins; });
        Place("Ragdoll", -6);
        if (GameObject* red = c.redPlaced ? Place("Ragdoll", 6) : nullptr) {
            Frames(30);
            red->transform().Find("Body")->gameObject().GetComponent<BodyPath>()->TakeDamage(10000);
        }
        Frames(30);
        ASSERT_TRUE(battle->RedTeam.empty());
        Rematch* rematch = FindObjectOfType<Rematch>();
        rematch->Fight();
        Frames(3);
        EXPECT_EQ(wins, c.blueWins ? 1 : 0);
        rematch->RematchClicked();
        Frames(3);
        EXPECT_EQ(wins, c.blueWins ? 2 : 0) << "the rematch starts from the same field";
        battle->OnGreenTeamWin.Unsubscribe(token);
        battle->ButtonReset();
        Frames(2);
    }
}
